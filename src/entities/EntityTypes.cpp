#include "entities/EntityTypes.h"

#include "engine/physics/PhysicsTypes.h"
#include "entities/EntityBase.h"
#include "entities/EntityManager.h"
#include "entities/PoolManager.h"

namespace tavrine {

void RegisterEntityTypes() {
    RegisterPhysicsTypes();
    EntityBase::StaticType();
    EntityManager::StaticType();
    PoolManager::StaticType();
}

} // namespace tavrine
