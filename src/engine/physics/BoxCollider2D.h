#pragma once

#include "engine/physics/Collider2D.h"

namespace tavrine {

// A rectangle that turns with its object (an oriented box in world space).
class BoxCollider2D : public Collider2D {
    TAVRINE_TYPE(BoxCollider2D)

public:
    // Full width and height in the object's local UI units.
    Vector2 size{100, 100};

    ColliderShape ShapeFrom(const Affine2D& m) const override;
};

} // namespace tavrine
