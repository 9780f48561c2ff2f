#pragma once

#include "engine/physics/Collider2D.h"

namespace tavrine {

// A circle; the larger of the object's two world scales multiplies its radius.
class CircleCollider2D : public Collider2D {
    TAVRINE_TYPE(CircleCollider2D)

public:
    // In the object's local UI units.
    float radius = 50;

    ColliderShape ShapeFrom(const Affine2D& m) const override;
};

} // namespace tavrine
