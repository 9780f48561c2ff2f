/*
 * Ties a collider's enabled state to its membership of the trigger grid, and works out its world
 * shape afresh from the object's current transform on each call.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerGrid.h"
#include "engine/physics/Vector2Field.h"

namespace tavrine {

const TypeInfo& Collider2D::StaticType() {
    static TypeInfo& t = RegisterClass<Collider2D, Component>("Tavrine.Collider2D", &Component::StaticType())
                             .AddMember(Vector2Field("offset", &Collider2D::offset))
                             .Field("isTrigger", &Collider2D::isTrigger);
    return t;
}

Collider2D::~Collider2D() {
    // Objects torn down without the disable path (program exit) must not stay in the grid.
    if (mHandle) TriggerGrid::Remove(this);
}

ColliderShape Collider2D::worldShape() const {
    return ShapeFrom(rectTransform().localToWorld());
}

void Collider2D::OnEnable() {
    TriggerGrid::Add(this);
}

void Collider2D::OnDisable() {
    // Remove zeroes the handle, so the destructor's check skips a collider that was disabled
    // first.
    TriggerGrid::Remove(this);
}

} // namespace tavrine
