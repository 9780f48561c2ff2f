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

    static ColliderShape Circle(Vector2 center, float radius) {
        ColliderShape s;
        s.SetCircle(center, radius);
        return s;
    }
    static ColliderShape Box(Vector2 center, Vector2 axisX, Vector2 halfExtents);
    // A box whose axes are the world's, or both flipped (mirrored along x); halfExtents not negative.
    static ColliderShape UprightBox(Vector2 center, Vector2 halfExtents, bool flipped) {
        ColliderShape s;
        s.SetUprightBox(center, halfExtents, flipped);
        return s;
    }
    // The same made in place, every member written: the trigger step makes one per collider per frame
    // straight into its list.
    void SetCircle(Vector2 c, float r) {
        kind = Kind::Circle;
        center = c;
        radius = std::fabs(r);
        axisX = {1, 0};
        axisY = {0, 1};
        halfExtents = {};
        min = {c.x - radius, c.y - radius};
        max = {c.x + radius, c.y + radius};
    }
    void SetUprightBox(Vector2 c, Vector2 half, bool flipped) {
        kind = Kind::Box;
        center = c;
        radius = 0;
        axisX = {flipped ? -1.0f : 1.0f, 0};
        axisY = {0, axisX.x};
        halfExtents = half;
        min = c - half;
        max = c + half;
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
