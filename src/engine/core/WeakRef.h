#pragma once

#include <memory>

namespace tavrine {

// Marks an object's life: weak references made from it expire when the object is destroyed.
struct LifeTag {};

// A reference that reads as none once its object was destroyed (game objects and components
// die at the end of the frame in which Destroy was called).
template <class T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : mObject(object), mLife(object ? object->lifeTag() : std::weak_ptr<LifeTag>{}) {}
    T* get() const { return mLife.expired() ? nullptr : mObject; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* mObject = nullptr;
    std::weak_ptr<LifeTag> mLife;
};

} // namespace tavrine
