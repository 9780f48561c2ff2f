#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace tavrine {

// What of an entity touches the ship, where that is smaller than the collider the ship's bullets
// hit: a triangle with rounded corners (the triangle widened by `rounding` on every side), in the
// object's local UI units, so it follows the object's position, rotation and scale. The collider
// still decides when the ship starts looking; the ship is hurt only once this shape reaches it.
class ShipContactShape : public Component {
    TAVRINE_TYPE(ShipContactShape)

public:
    Vector2 corner1{0, 50};
    Vector2 corner2{43, -25};
    Vector2 corner3{-43, -25};
    float rounding = 0;

    // True when the shape shares area with `ship` (a circle, or a box taken as its outer circle).
    bool Touches(const ColliderShape& ship) const;
};

} // namespace tavrine
