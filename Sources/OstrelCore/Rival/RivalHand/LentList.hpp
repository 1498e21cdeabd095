// LentList: a list the AI's hand lends for one view and takes back when the view is dropped, keeping its
// storage for the next view, so that thinking passes after the first reuse the lists of the ones before.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace om {

template <class T>
class ListLender;

// One lent list: read like a vector, written by its borrower alone, handed back when it goes.
template <class T>
class LentList {
  public:
    LentList(LentList&& other) noexcept : lender_(other.lender_), list_(std::move(other.list_)) {}
    LentList(const LentList&) = delete;
    LentList& operator=(const LentList&) = delete;
    LentList& operator=(LentList&&) = delete;
    ~LentList() {
        if (list_) lender_->takeBack(std::move(list_));
    }

    std::vector<T>& list() { return *list_; }
    const std::vector<T>& list() const { return *list_; }
    operator std::span<const T>() const { return *list_; }

    auto begin() const { return list_->cbegin(); }
    auto end() const { return list_->cend(); }
    auto rbegin() const { return list_->crbegin(); }
    auto rend() const { return list_->crend(); }
    std::size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    const T& operator[](std::size_t i) const { return (*list_)[i]; }
    const T& front() const { return list_->front(); }
    const T& back() const { return list_->back(); }
    friend bool operator==(const LentList& lent, const std::vector<T>& list) { return lent.list() == list; }

  private:
    friend class ListLender<T>;
    LentList(ListLender<T>& lender, std::unique_ptr<std::vector<T>> list)
        : lender_(&lender), list_(std::move(list)) {}

    ListLender<T>* lender_;
    std::unique_ptr<std::vector<T>> list_;
};

// The lists of one kind a realm's hand has lent and got back; lists lent at once never share storage.
template <class T>
class ListLender {
  public:
    // An empty list, on storage an earlier loan gave back where there is some.
    LentList<T> lend() {
        std::unique_ptr<std::vector<T>> list;
        if (kept_.empty()) {
            list = std::make_unique<std::vector<T>>();
        } else {
            list = std::move(kept_.back());
            kept_.pop_back();
            list->clear();
        }
        return LentList<T>(*this, std::move(list));
    }

  private:
    friend class LentList<T>;
    void takeBack(std::unique_ptr<std::vector<T>> list) { kept_.push_back(std::move(list)); }

    std::vector<std::unique_ptr<std::vector<T>>> kept_;
};

} // namespace om
