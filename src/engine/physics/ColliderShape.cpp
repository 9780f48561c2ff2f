/*
 * Builds turned boxes and answers the exact overlap and point tests. Overlaps rejects on bounding
 * boxes first, then picks a test by the two kinds, passing the circle first in a mixed pair. The
 * box tests rely on unit, perpendicular axes and half extents that are not negative.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {

// The box's point nearest to p, found in the box's own axes.
Vector2 ClosestOnBox(const ColliderShape& box, Vector2 p) {
    Vector2 d = p - box.center;
    // With a half extent of 10, a point 14 along axisX clamps to 10; a point inside the box is not
    // clamped on either axis.
    float u = std::clamp(Vector2::Dot(d, box.axisX), -box.halfExtents.x, box.halfExtents.x);
    float v = std::clamp(Vector2::Dot(d, box.axisY), -box.halfExtents.y, box.halfExtents.y);
    return box.center + box.axisX * u + box.axisY * v;
}

bool CircleCircle(const ColliderShape& a, const ColliderShape& b) {
    float r = a.radius + b.radius;
    return (a.center - b.center).sqrMagnitude() < r * r;
}

bool CircleBox(const ColliderShape& c, const ColliderShape& box) {
    return (ClosestOnBox(box, c.center) - c.center).sqrMagnitude() < c.radius * c.radius;
}

// Half the box's width projected on a unit axis.
float Projected(const ColliderShape& box, Vector2 axis) {
    return std::fabs(Vector2::Dot(box.axisX, axis)) * box.halfExtents.x +
           std::fabs(Vector2::Dot(box.axisY, axis)) * box.halfExtents.y;
}

// Separating axes: the two axes of each box.
bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    Vector2 d = b.center - a.center;
    // One axis with a gap proves the boxes apart, and >= makes touching count as apart: half
    // widths 10 and 5 with centres 15 apart do not overlap.
    for (Vector2 axis : {a.axisX, a.axisY, b.axisX, b.axisY})
        if (std::fabs(Vector2::Dot(d, axis)) >= Projected(a, axis) + Projected(b, axis)) return false;
    return true;
}

} // namespace

ColliderShape ColliderShape::Box(Vector2 center, Vector2 axisX, Vector2 halfExtents) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axisX = axisX;
    s.axisY = {-axisX.y, axisX.x};
    s.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y)};
    // How far the turned box extends along world x and y: half extents of 10 by 10 turned 45
    // degrees reach about 14.1 each way.
    Vector2 reach{std::fabs(s.axisX.x) * s.halfExtents.x + std::fabs(s.axisY.x) * s.halfExtents.y,
                  std::fabs(s.axisX.y) * s.halfExtents.x + std::fabs(s.axisY.y) * s.halfExtents.y};
    s.min = center - reach;
    s.max = center + reach;
    return s;
}

bool ColliderShape::isFinite() const {
    return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(max.x) && std::isfinite(max.y);
}

bool ColliderShape::Overlaps(const ColliderShape& o) const {
    if (!BoundsOverlap(o)) return false;
    if (kind == Kind::Circle) return o.kind == Kind::Circle ? CircleCircle(*this, o) : CircleBox(*this, o);
    return o.kind == Kind::Circle ? CircleBox(o, *this) : BoxBox(*this, o);
}

bool ColliderShape::ContainsPoint(Vector2 p) const {
    if (kind == Kind::Circle) return (p - center).sqrMagnitude() <= radius * radius;
    return (ClosestOnBox(*this, p) - p).sqrMagnitude() <= 0;
}

} // namespace tavrine
