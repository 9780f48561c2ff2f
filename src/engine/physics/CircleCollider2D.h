#pragma once

#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

// A circle; the larger of the object's two world scales multiplies its radius.
class CircleCollider2D : public Collider2D {
    TAVRINE_TYPE(CircleCollider2D)

public:
    CircleCollider2D() : Collider2D(Form::Circle) {}

    // In the object's local UI units.
    float radius = 50;

    ColliderShape ShapeFrom(const Affine2D& m) const override;
    // ShapeFrom for a map that does not turn (m.b and m.c are 0), written over `out`. Inline for the
    // trigger step.
    void UnturnedShape(const Affine2D& m, ColliderShape& out) const {
        out.SetCircle(m.Apply(offset), radius * std::max(std::fabs(m.a), std::fabs(m.d)));
    }
};

} // namespace tavrine
