#pragma once

#include "engine/core/WeakRef.h"

#include <concepts>
#include <memory>

namespace tavrine {

// Items that can tell when they were destroyed (game objects and components).
template <class T>
concept PoolItemWithLife = requires(const T& t) {
    { t->lifeTag() } -> std::convertible_to<std::weak_ptr<LifeTag>>;
};

// One slot of an ObjectPool: the item and whether it is handed out.
template <class T> class ObjectPoolContainer {
public:
    explicit ObjectPoolContainer(T made) : item(std::move(made)) {
        if constexpr (PoolItemWithLife<T>) mLife = item->lifeTag();
    }

    T item;
    bool Used = false;

    void Consume() { Used = true; }
    void Release() { Used = false; }
    // False once the item was destroyed behind the pool's back (a scene load took it); such a slot is
    // never handed out again.
    bool alive() const {
        if constexpr (PoolItemWithLife<T>)
            return !mLife.expired();
        else
            return true;
    }

private:
    std::weak_ptr<LifeTag> mLife;
};

} // namespace tavrine
