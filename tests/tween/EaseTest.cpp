// The easing curves: their ends, known middle values and their template names.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tavrine {
namespace {

TEST(tween_Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop assumes that the curves are numbered from 0 without gaps and that InOutBounce is
    // the last. A curve added after it would go untested here.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(ease::Name(e)));
        // A small tolerance is allowed because curves built on sines or powers may miss their ends
        // by a rounding error.
        EXPECT_NEAR(ease::Evaluate(e, 0), 0, 1e-6);
        EXPECT_NEAR(ease::Evaluate(e, 1), 1, 1e-6);
        // Out of range and NaN inputs stay at the ends.
        EXPECT_NEAR(ease::Evaluate(e, -0.5f), 0, 1e-6);
        EXPECT_NEAR(ease::Evaluate(e, 2), 1, 1e-6);
        // NaN fails every ordered comparison, so a clamp written with < and > could let it
        // through. It has to come out as exactly 0, the start of the curve.
        EXPECT_EQ(ease::Evaluate(e, std::nanf("")), 0);
    }
}

TEST(tween_Ease, MiddleValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The in and out forms of a curve mirror each other, so their values at 0.5 add up to 1:
    // 0.0625 + 0.9375 for Quart, -0.015625 + 1.015625 for Elastic. The InOut forms squeeze both
    // into halves: InOutQuint at 0.75 is 1 - 0.5^5 / 2 = 0.984375.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        // Back dips below 0 (in) and overshoots 1 (out) by the standard amount.
        {Ease::InBack, 0.5f, -0.08769750f},
        {Ease::OutBack, 0.5f, 1.08769750f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        // Names the curve and input in a failure message, since all rows share one assertion.
        SCOPED_TRACE(std::string(ease::Name(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(ease::Evaluate(c.ease, c.t), c.expected, 1e-5);
    }
}

TEST(tween_Ease, OutBackOvershootsThenSettles) {
    float peak = 0;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, ease::Evaluate(Ease::OutBack, i / 100.0f));
    // The peak is taken from 101 samples, so it may fall slightly beside the true maximum. The
    // tolerance covers that.
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    // A larger overshoot goes further.
    EXPECT_GT(ease::Evaluate(Ease::OutBack, 0.6f, 3), ease::Evaluate(Ease::OutBack, 0.6f));
}

TEST(tween_Ease, NamesReadBackAndTemplatesRejectUnknownNames) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        // Starting from Linear exposes a Parse that reports success without writing its result:
        // the comparison would fail for every other curve.
        Ease back = Ease::Linear;
        ASSERT_TRUE(ease::Parse(ease::Name(e), back));
        EXPECT_EQ(back, e);
        nlohmann::json j = e;
        EXPECT_EQ(j.get<Ease>(), e);
    }
    Ease e = Ease::Linear;
    // The lowercase spelling is refused, so names in templates have to match in case.
    EXPECT_FALSE(ease::Parse("outback", e));
    // Reading from JSON throws on an unknown name or number instead of falling back to a default
    // curve.
    EXPECT_THROW(nlohmann::json("Wobbly").get<Ease>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json(999).get<Ease>(), nlohmann::json::exception);
    // Numbers are accepted too, which ties OutBack to 23. Inserting a curve before it would change
    // what numeric templates mean.
    EXPECT_EQ(nlohmann::json(23).get<Ease>(), Ease::OutBack);
}

} // namespace
} // namespace tavrine
