// The keys of the objects open while a document is read, so that an object naming a key twice is found
// when it closes: the tree parser and the pull reader both refuse such an object, so that no reader keeps
// one of two values the other passes over.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace om::json {

class RepeatedKeys {
  public:
    // An object opens: its keys follow.
    void open() { frames_.emplace_back(keys_.size(), text_.size()); }

    // A key of the innermost open object.
    void add(std::string_view key) {
        keys_.emplace_back(text_.size(), key.size());
        text_.append(key);
    }

    // The innermost object closes; true when it named a key more than once.
    bool close() {
        const auto [first, textSize] = frames_.back();
        frames_.pop_back();
        if (keys_.size() == first) return false; // a record's known fields are checked where they are read
        const auto begin = keys_.begin() + static_cast<std::ptrdiff_t>(first);
        bool repeated = false;
        if (keys_.end() - begin > 1) {
            const auto text = [this](const Key& k) {
                return std::string_view(text_).substr(k.first, k.second);
            };
            std::sort(begin, keys_.end(), [&](const Key& a, const Key& b) { return text(a) < text(b); });
            repeated = std::adjacent_find(begin, keys_.end(), [&](const Key& a, const Key& b) {
                           return text(a) == text(b);
                       }) != keys_.end();
        }
        text_.resize(textSize);
        keys_.erase(begin, keys_.end());
        return repeated;
    }

  private:
    using Key = std::pair<std::size_t, std::size_t>; // where a key starts in text_, and its length

    std::string text_;
    std::vector<Key> keys_;
    std::vector<std::pair<std::size_t, std::size_t>> frames_; // each open object's first key and text
};

} // namespace om::json
