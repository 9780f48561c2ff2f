/*
 * Registers the collider classes by calling each StaticType, whose function-local static runs the
 * registration once.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace tavrine {

void RegisterPhysicsTypes() {
    Collider2D::StaticType();
    CircleCollider2D::StaticType();
    BoxCollider2D::StaticType();
}

} // namespace tavrine
