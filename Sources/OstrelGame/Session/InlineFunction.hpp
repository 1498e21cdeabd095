// InlineFunction: a copyable callable like std::function that keeps a callable of up to `Room` bytes in
// itself, so the interface's click actions made every frame take nothing from the heap; a larger one is
// kept on the heap as std::function would keep it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace om {

template <class Signature, std::size_t Room>
class InlineFunction;

template <class R, class... Args, std::size_t Room>
class InlineFunction<R(Args...), Room> {
  public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>) InlineFunction(F&& f) {
        using D = std::remove_cvref_t<F>;
        if constexpr (std::is_same_v<D, std::function<R(Args...)>> || std::is_pointer_v<D>)
            if (!f) return;
        if constexpr (fitsInside<D>) {
            ::new (static_cast<void*>(room_)) D(std::forward<F>(f));
            ops_ = &insideOps<D>;
        } else {
            *reinterpret_cast<D**>(room_) = new D(std::forward<F>(f));
            ops_ = &heapOps<D>;
        }
    }
    InlineFunction(const InlineFunction& other) : ops_(other.ops_) {
        if (ops_) ops_->copy(room_, other.room_);
    }
    InlineFunction(InlineFunction&& other) noexcept : ops_(other.ops_) {
        if (ops_) ops_->move(room_, other.room_);
        other.ops_ = nullptr;
    }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) *this = InlineFunction(other);
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this == &other) return *this;
        reset();
        ops_ = other.ops_;
        if (ops_) ops_->move(room_, other.room_);
        other.ops_ = nullptr;
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    ~InlineFunction() { reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->call(const_cast<unsigned char*>(room_), std::forward<Args>(args)...);
    }

  private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from); // leaves `from` destroyed
        void (*destroy)(void*);
    };

    template <class D>
    static constexpr bool
        fitsInside = sizeof(D) <= Room &&
                     alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

    template <class D>
    static constexpr Ops insideOps{
        [](void* p, Args&&... args) -> R {
            return std::invoke(*static_cast<D*>(p), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* to, void* from) {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) { static_cast<D*>(p)->~D(); },
    };
    template <class D>
    static constexpr Ops heapOps{
        [](void* p, Args&&... args) -> R {
            return std::invoke(**static_cast<D**>(p), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { *static_cast<D**>(to) = new D(**static_cast<D* const*>(from)); },
        [](void* to, void* from) { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* p) { delete *static_cast<D**>(p); },
    };

    void reset() {
        if (ops_) ops_->destroy(room_);
        ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char room_[Room < sizeof(void*) ? sizeof(void*) : Room];
    const Ops* ops_ = nullptr;
};

} // namespace om

namespace om {

// FunctionRef: a callable borrowed for the length of a call (a card's body laid out, a clipped band),
// never kept, so handing a lambda over builds nothing.
template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
  public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
        FunctionRef(F&& f)
        : target_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call_([](void* t, Args... args) -> R {
              return std::invoke(*static_cast<std::remove_reference_t<F>*>(t), std::forward<Args>(args)...);
          }) {}
    R operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }

  private:
    void* target_;
    R (*call_)(void*, Args...);
};

} // namespace om
