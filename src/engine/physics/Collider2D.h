#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/physics/ColliderShape.h"

#include <cstdint>

namespace tavrine {

// A 2D trigger collider on its object. Its size and offset are in the object's own UI units, so it
// follows the object's position, rotation and scale (its parents' included). While enabled on an
// active object it is in the trigger grid; overlaps are reported to the ITriggerListener components
// of its object. Colliders are matched by the object's tag ("Virus", "Bullet", ...).
class Collider2D : public Component {
    TAVRINE_TYPE(Collider2D)

public:
    ~Collider2D() override;

    // From the object's pivot, in its local UI units.
    Vector2 offset{};
    // A pair reports trigger events when at least one side is a trigger; two solid colliders never
    // report anything (there is no solid physics).
    bool isTrigger = true;

    // The shape in world space as of now.
    ColliderShape worldShape() const;
    // The shape under a given map from the object's space to world space (its localToWorld).
    virtual ColliderShape ShapeFrom(const Affine2D& localToWorld) const = 0;
    // World position of the shape's centre (the object's pivot moved by the scaled offset).
    Vector2 worldCenter() const { return worldShape().center; }
    bool OverlapPoint(Vector2 world) const { return worldShape().ContainsPoint(world); }
    // Its identity in the trigger grid while enabled, counting up with every enable; 0 when not in
    // the grid. A collider that is disabled and enabled again gets a new one.
    uint32_t handle() const { return mHandle; }

protected:
    // Which of the two shapes the trigger step may make without a virtual call.
    enum class Form : uint8_t { Other, Circle, Box };
    explicit Collider2D(Form form = Form::Other) : mForm(form) {}

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class TriggerGrid;
    uint32_t mHandle = 0;
    uint32_t mSlot = 0;
    Form mForm;
};

} // namespace tavrine
