#pragma once

#include "engine/physics/Collider2D.h"

#include <cmath>

namespace tavrine {

// A rectangle that turns with its object (an oriented box in world space).
class BoxCollider2D : public Collider2D {
    TAVRINE_TYPE(BoxCollider2D)

public:
    BoxCollider2D() : Collider2D(Form::Box) {}

    // Full width and height in the object's local UI units.
    Vector2 size{100, 100};

    ColliderShape ShapeFrom(const Affine2D& m) const override;
    // ShapeFrom for a map that does not turn (m.b and m.c are 0), written over `out`: the box is its
    // own bounds, no lengths or turns to work out. Inline for the trigger step.
    void UnturnedShape(const Affine2D& m, ColliderShape& out) const {
        out.SetUprightBox(m.Apply(offset), {std::fabs(size.x * 0.5f * m.a), std::fabs(size.y * 0.5f * m.d)},
                          m.a < 0);
    }
};

} // namespace tavrine
