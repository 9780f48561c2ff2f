/*
 * Registers the physics types, then the entity base, both managers and the ship's contact shape,
 * by calling their registration functions.
 */
#include "entities/EntityTypes.h"

#include "engine/physics/PhysicsTypes.h"
#include "entities/EntityBase.h"
#include "entities/EntityManager.h"
#include "entities/PoolManager.h"
#include "entities/ShipContactShape.h"

namespace tavrine {

void RegisterEntityTypes() {
    RegisterPhysicsTypes();
    EntityBase::StaticType();
    EntityManager::StaticType();
    PoolManager::StaticType();
    ShipContactShape::StaticType();
}

} // namespace tavrine
