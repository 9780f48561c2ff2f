/*
 * Checks collider shapes as plain geometry, with no game objects or frames involved. One test runs
 * a table of shape pairs through the overlap check in both directions; the other compares a turned
 * box's bounds with its corners.
 */
#include "engine/physics/ColliderShape.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavrine;

namespace {

// Builds the box's x axis as the unit vector (cos, sin), so half.x runs along the turned
// direction: at 90 degrees, {50, 2} reaches 50 up and only 2 sideways.
ColliderShape TurnedBox(Vector2 c, float degrees, Vector2 half) {
    float r = degrees * math::Deg2Rad;
    return ColliderShape::Box(c, {std::cos(r), std::sin(r)}, half);
}

TEST(ColliderShape, OverlapTableCoversEveryShapePair) {
    struct Case {
        const char* name;
        ColliderShape a, b;
        bool overlaps;
    };
    // Touching is not overlapping: centres 20 apart with radii 10 + 10 give false. The slanted
    // diamonds' centres are 28.3 apart along a shared axis, more than 10 + 10, while the diamond
    // tip reaches x = 14.1, past the box's side at 13.
    const Case cases[] = {
        {"circles apart", ColliderShape::Circle({0, 0}, 10), ColliderShape::Circle({25, 0}, 10), false},
        {"circles overlapping", ColliderShape::Circle({0, 0}, 10), ColliderShape::Circle({19, 0}, 10), true},
        {"circles only touching", ColliderShape::Circle({0, 0}, 10), ColliderShape::Circle({20, 0}, 10),
         false},
        // Bounds overlap at the box's corner, the circle itself does not.
        {"circle off a box corner", ColliderShape::Circle({14, 14}, 5), TurnedBox({0, 0}, 0, {10, 10}),
         false},
        {"circle on a box edge", ColliderShape::Circle({14, 0}, 5), TurnedBox({0, 0}, 0, {10, 10}), true},
        {"circle inside a box", ColliderShape::Circle({0, 0}, 1), TurnedBox({0, 0}, 0, {10, 10}), true},
        // A long thin box turned upright reaches above its centre, not beside it.
        {"upright box reaches up", ColliderShape::Circle({0, 40}, 5), TurnedBox({0, 0}, 90, {50, 2}), true},
        {"upright box is thin", ColliderShape::Circle({40, 0}, 5), TurnedBox({0, 0}, 90, {50, 2}), false},
        {"boxes overlapping", TurnedBox({0, 0}, 0, {10, 10}), TurnedBox({15, 0}, 0, {10, 10}), true},
        // Two diamonds side by side on a slant: their bounds overlap, their sides do not.
        {"diamonds apart", TurnedBox({0, 0}, 45, {10, 10}), TurnedBox({20, 20}, 45, {10, 10}), false},
        {"diamond tip into a box", TurnedBox({0, 0}, 45, {10, 10}), TurnedBox({23, 0}, 0, {10, 10}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.name;
        // The answer must not depend on which shape is asked, which matters most for mixed circle
        // and box pairs.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.name << " (swapped)";
    }
}

TEST(ColliderShape, TurnedBoxBoundsHoldItsCorners) {
    ColliderShape box = TurnedBox({100, 50}, 30, {40, 10});
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) {
            Vector2 corner = box.center + box.axisX * (sx * 40) + box.axisY * (sy * 10);
            EXPECT_GE(corner.x, box.min.x - 1e-3f);
            EXPECT_LE(corner.x, box.max.x + 1e-3f);
            EXPECT_GE(corner.y, box.min.y - 1e-3f);
            EXPECT_LE(corner.y, box.max.y + 1e-3f);
        }
    // The corner checks alone would accept bounds that are too large; this pins the width to the
    // exact fit, about 2 * (34.64 + 5) = 79.28.
    EXPECT_NEAR(box.max.x - box.min.x,
                2 * (40 * std::cos(30 * math::Deg2Rad) + 10 * std::sin(30 * math::Deg2Rad)), 1e-3f);
}

} // namespace
