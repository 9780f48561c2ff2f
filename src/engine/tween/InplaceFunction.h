#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace tavrine {

template <class Signature, size_t Capacity = 64> class InplaceFunction;

// A callable held inside the object itself when it fits, so pooled tweens and particles take
// callbacks without a heap allocation per use. Bigger callables still work: they go to the heap.
// Neither copied nor moved: it lives in a pooled slot and is re-assigned there.
template <class R, class... Args, size_t Capacity> class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    ~InplaceFunction() { Reset(); }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;

    template <class F> void Assign(F&& f) {
        using D = std::decay_t<F>;
        Reset();
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      requires(const D& d) { static_cast<bool>(d); }) {
            // Empty std::function or a null pointer: keep nothing, so calling is a no-op.
            if constexpr (!std::is_class_v<D> || !std::is_empty_v<D>)
                if (!static_cast<bool>(f)) return;
        }
        if constexpr (sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<D>) {
            mObject = ::new (static_cast<void*>(mBuffer)) D(std::forward<F>(f));
            mDestroy = [](void* p) { static_cast<D*>(p)->~D(); };
        } else {
            mObject = new D(std::forward<F>(f));
            mDestroy = [](void* p) { delete static_cast<D*>(p); };
        }
        mInvoke = [](void* p, Args... args) -> R {
            return (*static_cast<D*>(p))(std::forward<Args>(args)...);
        };
    }

    void Reset() {
        if (mDestroy) mDestroy(mObject);
        mObject = nullptr;
        mDestroy = nullptr;
        mInvoke = nullptr;
    }

    explicit operator bool() const { return mInvoke != nullptr; }

    // Calling an empty one does nothing (and gives a default R).
    R operator()(Args... args) const {
        if (!mInvoke) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return mInvoke(mObject, std::forward<Args>(args)...);
    }

private:
    alignas(std::max_align_t) unsigned char mBuffer[Capacity];
    void* mObject = nullptr;
    void (*mDestroy)(void*) = nullptr;
    R (*mInvoke)(void*, Args...) = nullptr;
};

} // namespace tavrine
