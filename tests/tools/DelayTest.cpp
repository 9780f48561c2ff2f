/*
 * Tests interval checks and delayed callbacks on a clock that moves when the test advances it.
 * Frame adds time, runs component starts and updates, ticks the task scheduler and then removes
 * destroyed objects, so a due callback fires inside the frame that reaches its time. The callbacks
 * add to one counter in the fixture, and the tests read it between frames. The fixture resets the
 * clock and clears scenes and tasks around each test.
 */
#include "FrameDriver.h"

#include "engine/core/GameObject.h"
#include "tools/CommonTools.h"
#include "tools/DelayExtension.h"
#include "tools/DelayProcessor.h"
#include "tools/TimeUtil.h"

namespace tavrine {
namespace {

using test::Frame;
using test::Frames;

class Owner : public Component {};

class DelayTest : public test::SceneTest {
protected:
    Owner* MakeOwner() { return GameObject::Create("Owner")->AddComponent<Owner>(); }
    int fired = 0;
    // The callback holds a pointer to the fixture, so it must not run after the test ends.
    // TearDown clears the scheduler before the fixture goes away.
    std::function<void()> Count() {
        return [this] { ++fired; };
    }
};

TEST_F(DelayTest, CheckInterval_AcceptsAtMostOncePerInterval_RejectionKeepsRecord) {
    struct Step {
        double advanceTo;
        bool expected;
    };
    // The true at 0.12 moves the record, so 0.2 is still inside the interval; a rejection at 0.05
    // that moved it would have failed 0.12 instead.
    const Step steps[] = {{0.0, true}, {0.05, false}, {0.12, true}, {0.2, false}, {0.25, true}};
    for (const Step& s : steps) {
        // Advance takes a difference, so the absolute time in the table is turned into a step:
        // from 0.05 to 0.12 it is 0.07. At 0.2 just 0.08 s have passed since the accepted call,
        // and at 0.25 it is 0.13.
        Time::Advance(s.advanceTo - Time::timeAsDouble());
        EXPECT_EQ(TimeUtil::CheckInterval("interval_table", 0.1f), s.expected) << "at " << s.advanceTo;
    }
    // Keys are independent: a fresh key passes at once.
    EXPECT_TRUE(TimeUtil::CheckInterval("interval_other", 0.1f));
}

TEST_F(DelayTest, CheckInterval_StandsStillWhileTimeScaleIsZero) {
    EXPECT_TRUE(TimeUtil::CheckInterval("interval_frozen", 0.1f));
    Time::SetTimeScale(0);
    // One second of real frames passes but scaled time stands still, so the interval of 0.1 has
    // not elapsed.
    Frames(10, 0.1);
    EXPECT_FALSE(TimeUtil::CheckInterval("interval_frozen", 0.1f));
    Time::SetTimeScale(1);
    Frame(0.1);
    EXPECT_TRUE(TimeUtil::CheckInterval("interval_frozen", 0.1f));
}

TEST_F(DelayTest, DelayDo_FiresOnceAfterItsDelay) {
    Owner* owner = MakeOwner();
    TaskHandle handle = DelayExtension::DelayDo(owner, 1.0f, Count());
    EXPECT_TRUE(handle.running());
    // Three quarters of a second are short of the delay, and the fourth frame reaches 1.0 exactly.
    // Quarters have exact binary values, so no rounding shifts the firing frame.
    Frames(3, 0.25);
    EXPECT_EQ(fired, 0);
    Frame(0.25);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(handle.running());
    Frames(8, 0.25);
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayTest, DelayDo_WaitsOutATimeScaleOfZero) {
    Owner* owner = MakeOwner();
    Time::SetTimeScale(0);
    DelayExtension::DelayDo(owner, 1.0f, Count());
    // Ten unscaled seconds pass without using up the delay. After the scale returns, the full
    // second is still due, in two frames of 0.5.
    Frames(20, 0.5);
    EXPECT_EQ(fired, 0);
    Time::SetTimeScale(1);
    Frame(0.5);
    EXPECT_EQ(fired, 0);
    Frame(0.5);
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayTest, DelayDo_NeverFiresWhenTheOwnerGoesFirst) {
    struct Case {
        const char* name;
        void (*end)(Owner*);
    };
    // Each case ends the owner's active life differently. The one that switches it off and on
    // again shows that the delay is cancelled for good, not merely held back while the owner is
    // inactive.
    const Case cases[] = {
        {"deactivated", [](Owner* o) { o->gameObject()->SetActive(false); }},
        {"deactivated and back",
         [](Owner* o) {
             o->gameObject()->SetActive(false);
             o->gameObject()->SetActive(true);
         }},
        {"component disabled", [](Owner* o) { o->SetEnabled(false); }},
        {"parent deactivated", [](Owner* o) { o->gameObject()->parent()->SetActive(false); }},
        {"destroyed", [](Owner* o) { GameObject::Destroy(o->gameObject()); }},
    };
    for (const Case& c : cases) {
        fired = 0;
        GameObject* parent = GameObject::Create("Parent");
        Owner* owner = GameObject::Create("Owner", parent)->AddComponent<Owner>();
        DelayExtension::DelayDo(owner, 0.5f, Count());
        Frame(0.25);
        // The owner goes at 0.25 s, half way through the delay. The two seconds that follow would
        // give a surviving task ample time to fire.
        c.end(owner);
        Frames(8, 0.25);
        EXPECT_EQ(fired, 0) << c.name;
        GameObject::Destroy(parent);
        Frame(0);
    }
}

TEST_F(DelayTest, DelayDo_OnAnInactiveOwnerIsDropped) {
    Owner* owner = MakeOwner();
    owner->gameObject()->SetActive(false);
    // Nothing is scheduled for an inactive or null owner, and the handle reports that at once.
    // Activating the owner later does not revive the request.
    EXPECT_FALSE(DelayExtension::DelayDo(owner, 0.1f, Count()).running());
    EXPECT_FALSE(DelayExtension::DelayDo(nullptr, 0.1f, Count()).running());
    owner->gameObject()->SetActive(true);
    Frames(4, 0.1);
    EXPECT_EQ(fired, 0);
}

TEST_F(DelayTest, DelayProcess_SharesOneHolderAndEndsWithItsScene) {
    DelayProcessor::DelayProcess(0.25f, Count());
    DelayProcessor::DelayProcess(0.5f, Count());
    DelayProcessor::DelayProcess(0.25f, nullptr); // an empty action is skipped
    int holders = 0;
    for (GameObject* root : SceneManager::activeScene()->GetRootGameObjects())
        if (root->name() == "_DelayProcessor") ++holders;
    EXPECT_EQ(holders, 1);
    ASSERT_NE(CommonTools::FindSceneRoot("_DelayProcessor")->GetComponent<DelayProcessor>(), nullptr);

    Frame(0.25);
    EXPECT_EQ(fired, 1);
    // The 0.5 s delay is still pending here and would be due in the next frame. Unloading the
    // scene takes its holder away, so the counter stays at 1.
    SceneManager::UnloadAll();
    Frames(4, 0.25);
    EXPECT_EQ(fired, 1);
}

} // namespace
} // namespace tavrine
