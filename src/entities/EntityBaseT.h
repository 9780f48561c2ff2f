#pragma once

#include "entities/EntityBase.h"
#include "entities/EntityManager.h"

namespace tavrine {

// The generic layer of a concrete kind T (Aircraft, Bullet, Buff, Coin, the explosions): T::Create()
// takes a T from its pool.
template <class T> class EntityBaseT : public EntityBase {
public:
    static T* Create() { return EntityManager::Create<T>(); }
};

} // namespace tavrine
