// Punch, shake, paths, rotation and the widget properties reached through their interfaces.
#include "engine/core/GameRandom.h"
#include "engine/tween/TweenTargets.h"
#include "tween/TweenFixture.h"

#include <cmath>
#include <vector>

namespace tavrine {
namespace {

using tween_Effects = test::TweenTest;

// A widget as the UI layer makes them: colour, a canvas-group alpha and a fill.
class FakeImage : public Component, public ITweenColor, public ITweenFill {
    TAVRINE_TYPE(FakeImage)

public:
    // The alpha inside this colour is the only one the widget has, as it does not implement
    // ITweenAlpha. An alpha tween on it has to go through the colour.
    Color color{1, 1, 1, 1};
    float fill = 1;
    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
    float GetTweenFill() const override { return fill; }
    void SetTweenFill(float f) override { fill = f; }
};
const TypeInfo& FakeImage::StaticType() {
    // The static reference makes registration happen once, on the first call, and names Component
    // as the parent type.
    static TypeInfo& t = TypeRegistry::Register("Test.FakeImage", &Component::StaticType());
    return t;
}

class FakeGroup : public Component, public ITweenAlpha {
    TAVRINE_TYPE(FakeGroup)

public:
    float alpha = 1;
    float GetTweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { alpha = a; }
};
const TypeInfo& FakeGroup::StaticType() {
    static TypeInfo& t = TypeRegistry::Register("Test.FakeGroup", &Component::StaticType());
    return t;
}

TEST_F(tween_Effects, PunchSwingsOutAndBackAndComesToRestWhereItStarted) {
    RectTransform& r = MakeObject()->rectTransform();
    r.localScale = {1, 1, 1};
    // The boss pulse: 0.1 on each axis, 1 s, 3 vibrations, elasticity 0.3.
    Tween::PunchScale(r, {0.1f, 0.1f, 0.1f}, 1, 3, 0.3f);
    // Both extremes start at the resting scale, so they record just the swings away from it.
    float high = 1, low = 1;
    // A hundred frames of 0.01 s cover the whole second of the punch.
    for (int i = 0; i < 100; ++i) {
        test::RunFrame(0.01);
        high = std::max(high, r.localScale.x);
        low = std::min(low, r.localScale.x);
    }
    EXPECT_GT(high, 1.05f);
    EXPECT_LE(high, 1.1f + 1e-4f);
    // Back swings reach at most the elasticity's share of the punch.
    EXPECT_LT(low, 1.0f);
    // The lower bound is 1 - 0.1 * 0.3 = 0.97, with a little room for rounding.
    EXPECT_GE(low, 1 - 0.03f - 1e-4f);
    // The comparison is exact: the punch has to put the start value back, or repeated punches
    // would let the scale drift.
    EXPECT_EQ(r.localScale, (Vector3{1, 1, 1}));
}

TEST_F(tween_Effects, ShakeStaysWithinItsStrengthEndsAtTheStartAndReplaysWithTheSeed) {
    // Each run seeds the shared generator and uses a new object, so nothing but the seed can make
    // two trails differ. The offsets are measured from (50, 50), with separate limits of 20 and 10
    // for the axes.
    auto run = [&](uint64_t seed) {
        GameRandom::Seed(seed);
        RectTransform& r = MakeObject()->rectTransform();
        r.anchoredPosition = {50, 50};
        Tween::ShakePosition(r, 0.5f, {20, 10}, 20, 90, false, true);
        std::vector<Vector2> trail;
        for (int i = 0; i < 50; ++i) {
            test::RunFrame(0.01);
            trail.push_back(r.anchoredPosition);
            EXPECT_LE(std::abs(r.anchoredPosition.x - 50), 20 + 1e-3);
            EXPECT_LE(std::abs(r.anchoredPosition.y - 50), 10 + 1e-3);
        }
        EXPECT_EQ(r.anchoredPosition, (Vector2{50, 50}));
        return trail;
    };
    std::vector<Vector2> a = run(7), b = run(7), c = run(8);
    // Equal seeds must give the same positions frame for frame, compared without tolerance.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // It moved, and faded: the first half swings wider than the second.
    float early = 0, late = 0;
    // The first 25 samples add to one sum and the other 25 to the second, so the sums compare the
    // average swing of the two halves.
    for (size_t i = 0; i < a.size(); ++i)
        (i < a.size() / 2 ? early : late) += std::abs(a[i].x - 50);
    EXPECT_GT(early, late);
    EXPECT_GT(late, 0);
}

TEST_F(tween_Effects, ShakeOfAFloatMultiplier) {
    float shakeScale = 1;
    // A plain float is shaken through a getter and a setter. Both refer to the local variable,
    // which must therefore outlive the tween. The 30 frames below cover its 0.3 s.
    Tween::ShakeFloat([&] { return shakeScale; }, [&](float v) { shakeScale = v; }, 0.3f, 0.2f, 10, 90, true);
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        test::RunFrame(0.01);
        // Without this flag, a shake that never changed the value would pass the limit check as
        // well.
        moved |= shakeScale != 1;
        EXPECT_LE(std::abs(shakeScale - 1), 0.2f + 1e-4f);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(shakeScale, 1);
}

TEST_F(tween_Effects, PathPassesThroughItsPointsAtConstantSpeed) {
    RectTransform& r = MakeObject()->rectTransform();
    r.anchoredPosition = {0, 0};
    const std::vector<Vector3> points = {{100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    // The path leads from the current position through the three points in 3 s, which the 300
    // frames below cover.
    Tween::AnchorPath(r, points, 3, 20);
    std::vector<Vector2> trail;
    for (int i = 0; i < 300; ++i) {
        test::RunFrame(0.01);
        trail.push_back(r.anchoredPosition);
    }
    for (const Vector3& p : points) {
        // Positions are sampled once per frame, so a point is usually passed between two samples.
        // The path is at least 300 units long over 300 frames, an average step of 1 unit or more,
        // hence a tolerance of 2 in place of equality.
        float nearest = 1e9f;
        for (Vector2 q : trail)
            nearest = std::min(nearest, Vector2::Distance(q, p.xy()));
        EXPECT_LT(nearest, 2.0f) << p.x << "," << p.y;
    }
    EXPECT_EQ(trail.back(), (Vector2{0, 100}));
    // Equal times cover equal distances along the curve.
    float first = 0, last = 0;
    // Both loops add up 50 steps, or half a second of travel, at either end of the path. Starting
    // at 1 leaves a previous sample to measure from.
    for (int i = 1; i <= 50; ++i)
        first += Vector2::Distance(trail[i], trail[i - 1]);
    for (int i = 250; i < 300; ++i)
        last += Vector2::Distance(trail[i], trail[i - 1]);
    EXPECT_NEAR(first / last, 1, 0.1);
}

TEST_F(tween_Effects, PathLoopsRestartFromTheFirstPoint) {
    RectTransform& r = MakeObject()->rectTransform();
    const std::vector<Vector3> points = {{10, 0, 0}, {10, 10, 0}, {0, 0, 0}};
    Tween::LocalPath(r, points, 1, 5).SetLoops(-1);
    // Ten steps make one second. The first ten finish a round, five more stop half way through the
    // second, and another ten must arrive at the same place one round later.
    Step(10);
    Step(5);
    const Vector2 mid = r.localPosition();
    Step(10);
    EXPECT_NEAR(r.localPosition().x, mid.x, 1e-2);
    EXPECT_NEAR(r.localPosition().y, mid.y, 1e-2);
}

TEST_F(tween_Effects, RotationTurnsPastAFullCircle) {
    RectTransform& r = MakeObject()->rectTransform();
    // The target is six full turns plus 45 degrees, -2205 in all. Reducing angles to a single turn
    // would lose the six rotations.
    Tween::RotateZ(r, -2160 - 45, 1).SetEase(Ease::OutQuint);
    Step(5);
    // OutQuint has covered about 97% of the way at half time, near -2136, so the bound is passed
    // with a wide margin.
    EXPECT_LT(r.localEulerAngles.z, -1000);
    Step(6);
    EXPECT_EQ(r.localEulerAngles.z, -2205);
}

TEST_F(tween_Effects, ColourAlphaAndFillThroughTheWidgetInterfaces) {
    GameObject* g = MakeObject();
    auto* image = g->AddComponent<FakeImage>();
    auto* group = g->AddComponent<FakeGroup>();
    Tween::Color(image, {0, 0, 0, 1}, 1).SetEase(Ease::Linear);
    Tween::Fill(image, 0, 1).SetEase(Ease::Linear);
    Tween::Alpha(group, 0.2f, 1).SetEase(Ease::Linear);
    Step(5);
    // Half way, colour and fill have gone from 1 to 0.5, and the group's alpha from 1 towards 0.2
    // stands at 1 - 0.8 / 2 = 0.6.
    EXPECT_NEAR(image->color.r, 0.5f, 1e-3);
    EXPECT_NEAR(image->fill, 0.5f, 1e-3);
    EXPECT_NEAR(group->alpha, 0.6f, 1e-3);
    // The first three tweens end here. This matters below, where KillObject is expected to find a
    // single tween.
    Step(5);
    // An image has no alpha of its own: the alpha tween drives its colour's alpha.
    Tween::Alpha(image, 0, 1).SetEase(Ease::Linear);
    Step(5);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-3);
    // Red keeps the 0 left by the finished colour tween, so the alpha tween changes no more than
    // its own channel.
    EXPECT_EQ(image->color.r, 0);
    EXPECT_TRUE(Tween::IsTweening(image));
    EXPECT_TRUE(Tween::IsTweeningObject(g));
    // The object-wide call reaches a tween that was started on one of its components and returns
    // how many it stopped.
    EXPECT_EQ(Tween::KillObject(g), 1);
    EXPECT_FALSE(Tween::IsTweening(image));

    // A component without the interface gets no tween.
    EXPECT_FALSE(Tween::Fill(group, 0, 1).IsActive());
}

TEST_F(tween_Effects, RelativeAndTargetSetByHand) {
    GameObject* g = MakeObject();
    RectTransform& r = g->rectTransform();
    r.anchoredPosition = {10, 10};
    // The end value is taken as an offset: (10, 10) + (0, 80) = (10, 90). Without SetRelative the
    // object would go to (0, 80) itself.
    Tween::AnchorPos(r, {0, 80}, 1).SetRelative();
    float speed = 0;
    auto* owner = g->AddComponent<FakeGroup>();
    // A tween made from a getter and setter knows no object. SetTarget ties it to the component,
    // so that queries about the owner find it and the owner's destruction ends it.
    Tween::To([&] { return speed; }, [&](float v) { speed = v; }, 600.0f, 1)
        .SetEase(Ease::InQuart)
        .SetTarget(owner);
    // Eleven steps go one past the full second, so both tweens have finished and hold their exact
    // end values.
    Step(11);
    EXPECT_EQ(r.anchoredPosition, (Vector2{10, 90}));
    EXPECT_EQ(speed, 600);

    Tween::To([&] { return speed; }, [&](float v) { speed = v; }, 0.0f, 1).SetTarget(owner);
    EXPECT_TRUE(Tween::IsTweening(owner));
    GameObject::Destroy(g);
    // Three steps are well short of the tween's ten, so it is the destroyed owner and not elapsed
    // time that stops it. The final count also shows that no other tween was left running.
    Step(3);
    EXPECT_FALSE(Tween::IsTweening(owner));
    EXPECT_EQ(TweenManager::activeCount(), 0);
}

} // namespace
} // namespace tavrine
