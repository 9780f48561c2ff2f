/*
 * Decides whether a ship collider overlaps a rounded triangle. Touches carries the three corners
 * into world space, measures from the ship's centre to the filled triangle, and compares that with
 * the rounding plus the ship's own radius. Nothing is kept between calls, so each test follows the
 * object's current transform.
 */
#include "entities/ShipContactShape.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Vector2Field.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Distance from p to the segment a-b.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // An edge of zero length has no direction to project on, so t stays 0 and the distance is
    // taken to a.
    const float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

// Distance from p to the filled triangle a b c (0 inside).
float TriangleDistance(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    // Signs that agree, zeros included, put p inside or on an edge. Looking for both signs makes
    // the corners' winding order irrelevant.
    const bool anyNegative = d1 < 0 || d2 < 0 || d3<0, anyPositive = d1> 0 || d2 > 0 || d3 > 0;
    if (!(anyNegative && anyPositive)) return 0;
    return std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
}
} // namespace

const TypeInfo& ShipContactShape::StaticType() {
    static TypeInfo& t =
        RegisterClass<ShipContactShape, Component>("Tavrine.ShipContactShape", &Component::StaticType())
            .AddMember(Vector2Field("corner1", &ShipContactShape::corner1))
            .AddMember(Vector2Field("corner2", &ShipContactShape::corner2))
            .AddMember(Vector2Field("corner3", &ShipContactShape::corner3))
            .Field("rounding", &ShipContactShape::rounding);
    return t;
}

bool ShipContactShape::Touches(const ColliderShape& ship) const {
    const Affine2D m = rectTransform().localToWorld();
    // Rounding grows with the larger world scale, as a circle collider's radius does.
    const float scale = std::max(Vector2{m.a, m.b}.magnitude(), Vector2{m.c, m.d}.magnitude());
    const float shipRadius =
        ship.kind == ColliderShape::Kind::Circle ? ship.radius : ship.halfExtents.magnitude();
    const float d = TriangleDistance(ship.center, m.Apply(corner1), m.Apply(corner2), m.Apply(corner3));
    // With default corners, scale 1, rounding 6 and a ship of radius 10 centred at (0, -40), d is
    // 15 and 15 < 16 touches.
    return d < rounding * scale + shipRadius;
}

} // namespace tavrine
