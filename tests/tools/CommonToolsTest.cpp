/*
 * Exercises the shared helpers for number ranges, tick dates, scene objects and camera
 * coordinates. The scene tests build small hierarchies and run frames by hand, because destruction
 * is split in two: objects leave their container at once and disappear when a frame processes the
 * destroyed ones. The date and camera tests change process-wide state, the time zone and the
 * display, and put it back before they end, so their steps must stay in order.
 */
#include "FrameDriver.h"

#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "tools/CommonTools.h"

#include <cstdlib>
#include <string>

namespace tavrine {
namespace {

using test::Frame;

TEST(CommonToolsMathTest, ClampAndRemaps) {
    EXPECT_EQ(CommonTools::Clamp(5, 0, 3), 3);
    EXPECT_EQ(CommonTools::Clamp(-1, 0, 3), 0);
    // Inside the range the value passes through unchanged, while the two checks above stop at the
    // nearer bound.
    EXPECT_EQ(CommonTools::Clamp(2, 0, 3), 2);

    struct Case {
        float v, a, b, c, d, remap, linear;
    };
    // Each row lists the value, input range a..b, output range c..d and the result wanted from
    // each function. For 2.5 in 0..10 onto 200..100 that is 200 - 0.25 * 100 = 175. For 2.5 in
    // 10..0 the linear form gets (2.5 - 10) / (0 - 10) = 0.75, hence 175, while Remap stays at
    // 100. With the empty range 3..3, a value of 3 gives the output's start and 4 gives its end.
    const Case cases[] = {
        {5, 0, 10, 100, 200, 150, 150},
        {-1, 0, 10, 100, 200, 100, 100},
        {11, 0, 10, 100, 200, 200, 200},
        {0, 0, 10, 100, 200, 100, 100},
        {10, 0, 10, 100, 200, 200, 200},
        {2.5f, 0, 10, 200, 100, 175, 175}, // reversed output
        {2.5f, 10, 0, 100, 200, 100, 175}, // reversed input: only the linear form follows it
        {3, 3, 3, 1, 2, 1, 1},             // empty input range: no division by zero
        {4, 3, 3, 1, 2, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CommonTools::Remap(c.v, c.a, c.b, c.c, c.d), c.remap)
            << c.v << " in " << c.a << ".." << c.b;
        EXPECT_FLOAT_EQ(CommonTools::LinearRemap(c.v, c.a, c.b, c.c, c.d), c.linear)
            << c.v << " in " << c.a << ".." << c.b;
    }
    Color c = CommonTools::AlphaColor({0.1f, 0.2f, 0.3f, 1}, 0.5f);
    EXPECT_EQ(c, Color(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST(CommonToolsDateTest, LocalClockConversions) {
    // 1970-01-01 00:00 as ticks since year 1: the well-known 621,355,968,000,000,000.
    const int64_t epoch = 621'355'968'000'000'000;
    const int64_t second = CommonTools::kTicksPerSecond, day = CommonTools::kTicksPerDay;
    // The conversions read the local clock's own calendar: the zone must not shift them.
    for (const char* zone : {"UTC", "Asia/Shanghai", "America/New_York"}) {
        // Changing TZ has no dependable effect on the C library's local time until tzset reads it
        // again.
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(CommonTools::DefaultDateTime(), epoch) << zone;
        EXPECT_EQ(CommonTools::DefaultTimeStamp(), 0) << zone;
        // 2024-03-01 00:00, the day after a leap day.
        const int64_t march1 = CommonTools::ConvertDateTime(1'709'251'200);
        // 19,783 days of 86,400 seconds make 1,709,251,200, the stamp converted above. A zone
        // offset leaking in would move the result by whole hours.
        EXPECT_EQ(march1, epoch + 19'783 * day) << zone;
        // The instant is 90.5 seconds after midnight. The half second is dropped, leaving
        // 1,709,251,200 + 90.
        EXPECT_EQ(CommonTools::ConvertTimeStamp(march1 + 90 * second + second / 2), 1'709'251'290) << zone;
        // A day runs from its midnight tick up to, but excluding, the next midnight. One tick less
        // than a day is still the same date, and one tick before midnight is already the previous
        // one.
        EXPECT_TRUE(CommonTools::IsSameDay(march1, march1 + day - 1)) << zone;
        EXPECT_FALSE(CommonTools::IsSameDay(march1, march1 - 1)) << zone;
        EXPECT_FALSE(CommonTools::IsSameDay(march1, march1 + day)) << zone;
    }
    // Without this, the last zone of the loop would stay in force for tests that run later in the
    // same process.
    unsetenv("TZ");
    tzset();
}

class CommonToolsSceneTest : public test::SceneTest {
protected:
    // Builds a root named Container whose children are Child0, Child1 and so on, in index order.
    // Tests rely on those names and positions.
    GameObject* MakeContainer(int children) {
        GameObject* c = GameObject::Create("Container");
        for (int i = 0; i < children; ++i)
            GameObject::Create("Child" + std::to_string(i), c);
        return c;
    }
};

TEST_F(CommonToolsSceneTest, ClearingEmptiesAtOnceAndDestroysAtFrameEnd) {
    GameObject* container = MakeContainer(3);
    GameObject* child = container->GetChild(1);
    // The children are moved under another parent as well as marked destroyed. That is why the
    // container counts zero at once while the child pointer can still be inspected until the next
    // frame.
    CommonTools::ClearContainerGo(container);
    EXPECT_EQ(container->childCount(), 0);
    EXPECT_FALSE(child->activeInHierarchy());
    ASSERT_NE(child->parent(), nullptr);
    EXPECT_EQ(child->parent()->name(), "_Destory");
    EXPECT_TRUE(child->isDestroyed());
    EXPECT_EQ(CommonTools::FindSceneRoot("_Destory"), nullptr); // already on its way out
    // A zero-length frame leaves the clock alone but still runs the destruction pass, which
    // removes the holder with its three children.
    Frame(0);
    EXPECT_EQ(SceneManager::activeScene()->rootCount(), 1); // only the container is left
}

TEST_F(CommonToolsSceneTest, QuickDestroyByNameAndChildHelpers) {
    GameObject* container = MakeContainer(3);
    CommonTools::QuickDestroy(container, "Child1");
    // A name with no match is ignored: the count below drops from 3 to 2 for Child1 alone.
    CommonTools::QuickDestroy(container, "Missing");
    ASSERT_EQ(container->childCount(), 2);
    EXPECT_EQ(container->GetChild(0)->name(), "Child0");
    EXPECT_EQ(container->GetChild(1)->name(), "Child2");

    std::vector<GameObject*> children = CommonTools::GetAllChildren(container);
    ASSERT_EQ(children.size(), 2u);
    CommonTools::ChildrenUnactive(container);
    // The children's own flags are switched off, while the container's flag stays on.
    EXPECT_FALSE(children[0]->activeSelf());
    EXPECT_FALSE(children[1]->activeSelf());
    EXPECT_TRUE(container->activeSelf());

    CommonTools::QuickDestroy(container);
    EXPECT_EQ(CommonTools::FindSceneRoot("Container"), nullptr); // destroyed ones are not found
    Frame(0);
}

TEST_F(CommonToolsSceneTest, FindSceneRootTakesTheFirstAndMoveUpRaises) {
    GameObject* first = GameObject::Create("Twin");
    GameObject::Create("Twin");
    EXPECT_EQ(CommonTools::FindSceneRoot("Twin"), first);
    EXPECT_EQ(CommonTools::FindSceneRoot("Nobody"), nullptr);

    GameObject* child = GameObject::Create("Child", first);
    // Under a parent scaled by 2, raising the child 30 world units takes a local move of just 15.
    // Adding 30 to the local position would raise it by 60.
    first->rectTransform().localScale = {2, 2, 1};
    Vector2 before = child->rectTransform().position();
    CommonTools::MoveUp(child, 30);
    EXPECT_FLOAT_EQ(child->rectTransform().position().x, before.x);
    EXPECT_FLOAT_EQ(child->rectTransform().position().y, before.y + 30); // world units, whatever the scale
}

TEST(CommonToolsCameraTest, ScreenAndWorldMapLinearly) {
    // No window: one pixel per UI unit over the 1080 x 1920 screen centred on the origin.
    EXPECT_EQ(CommonTools::GetScreenPosition({0, 0, 0}), Vector2(540, 960));
    EXPECT_EQ(CommonTools::CamWorldPosition({0, 0}), Vector3(-540, -960, 0));
    EXPECT_EQ(CommonTools::CamWorldPosition({1080, 1920}, 5), Vector3(540, 960, 5));

    Display::Config config;
    config.headless = true;
    config.width = 540;
    config.height = 960;
    // The checks above need the state without a display, so they must come before Init. Init is
    // fatal on failure because the values below depend on its size.
    ASSERT_TRUE(Display::Init(config));
    // Half as many pixels as UI units.
    EXPECT_EQ(CommonTools::ScreenPosition({540, 960, 0}), Vector2(540, 960));
    EXPECT_EQ(CommonTools::GetScreenPosition({0, 0, 0}), Vector2(270, 480));
    // Each pixel spans 2 units and the origin sits mid-screen: 135 * 2 - 540 = -270 and 720 * 2 -
    // 960 = 480.
    EXPECT_EQ(CommonTools::CamWorldPosition({135, 720}), Vector3(-270, 480, 0));
    Vector3 world{123, -456, 0};
    // The round trip passes through half pixels: x = 123 becomes (123 + 540) / 2 = 331.5 and
    // returns as 663 - 540 = 123. Rounding to whole pixels on the way would break it.
    Vector3 back = CommonTools::CamWorldPosition(CommonTools::GetScreenPosition(world));
    EXPECT_NEAR(back.x, world.x, 1e-3);
    EXPECT_NEAR(back.y, world.y, 1e-3);
    Display::Shutdown();
}

} // namespace
} // namespace tavrine
