#pragma once

#include "engine/core/Math.h"

#include <cmath>

namespace tavrine {

// A collider's shape in world space for one frame: a circle, or a box that turns with its object.
struct ColliderShape {
    enum class Kind : unsigned char { Circle, Box };

    Kind kind = Kind::Circle;
    Vector2 center{};
    float radius = 0;    // circle
    Vector2 axisX{1, 0}; // box: unit axes in world space
    Vector2 axisY{0, 1};
    Vector2 halfExtents{}; // box: half size along axisX and axisY
    Vector2 min{}, max{};  // bounding box in world space

    // Inline, with UprightBox: the trigger step makes one per collider per frame.
    static ColliderShape Circle(Vector2 center, float radius) {
        ColliderShape s;
        s.kind = Kind::Circle;
        s.center = center;
        s.radius = std::fabs(radius);
        s.min = {center.x - s.radius, center.y - s.radius};
        s.max = {center.x + s.radius, center.y + s.radius};
        return s;
    }
    static ColliderShape Box(Vector2 center, Vector2 axisX, Vector2 halfExtents);
    // A box whose axes are the world's, or both flipped (mirrored along x); halfExtents not negative.
    static ColliderShape UprightBox(Vector2 center, Vector2 halfExtents, bool flipped) {
        ColliderShape s;
        s.kind = Kind::Box;
        s.center = center;
        s.halfExtents = halfExtents;
        s.axisX = {flipped ? -1.0f : 1.0f, 0};
        s.axisY = {0, s.axisX.x};
        s.min = center - halfExtents;
        s.max = center + halfExtents;
        return s;
    }

    bool isFinite() const;
    bool BoundsOverlap(const ColliderShape& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    // True when the two shapes share area; shapes that only touch do not overlap.
    bool Overlaps(const ColliderShape& o) const;
    bool ContainsPoint(Vector2 p) const;
};

} // namespace tavrine
