// DeepConstPtr: an owning pointer whose constness reaches what it points to, so that an owner read as
// const hands out only a const target (a realm read as const reads its rival realms as const).
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace om {

template <class T>
class DeepConstPtr {
  public:
    DeepConstPtr() = default;
    DeepConstPtr(std::unique_ptr<T> owned) noexcept : owned_(std::move(owned)) {}
    DeepConstPtr(DeepConstPtr&&) noexcept = default;
    DeepConstPtr& operator=(DeepConstPtr&&) noexcept = default;

    T* get() { return owned_.get(); }
    const T* get() const { return owned_.get(); }
    T* operator->() { return owned_.get(); }
    const T* operator->() const { return owned_.get(); }
    T& operator*() { return *owned_; }
    const T& operator*() const { return *owned_; }
    explicit operator bool() const { return owned_ != nullptr; }

    // Hands the target back to a plain owner, leaving this one empty.
    std::unique_ptr<T> release() { return std::move(owned_); }

  private:
    std::unique_ptr<T> owned_;
};

} // namespace om
