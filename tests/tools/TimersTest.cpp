/*
 * Feeds fixed time steps into four small timers and checks what they report after each one. None
 * of them reads a clock, so time passes just through OnUpdate, and every result depends on the
 * updates before it. The gesture timers also take an input state per frame and are driven through
 * their common base by one table runner. Their down and up signals last a single frame, while the
 * finished flag stays up between them.
 */
#include "tools/LongPressTimer.h"
#include "tools/ManyClickTimer.h"
#include "tools/MyTimer.h"
#include "tools/PingPongTimer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrine {
namespace {

TEST(MyTimerTest, CountsUpClampsAndRestarts) {
    MyTimer t(1.0f);
    t.OnUpdate(-0.5f); // never below zero
    EXPECT_FLOAT_EQ(t.timer, 0);
    t.OnUpdate(0.75f);
    EXPECT_FALSE(t.IsFinish);
    EXPECT_FLOAT_EQ(t.GetRatioComplete(), 0.75f);
    EXPECT_FLOAT_EQ(t.GetRatioRemaining(), 0.25f);
    // The sum would be 1.5, but the timer stops at its duration of 1.0, so the ratios cannot leave
    // 0..1.
    t.OnUpdate(0.75f);
    EXPECT_TRUE(t.IsFinish);
    EXPECT_FLOAT_EQ(t.timer, 1.0f);
    t.OnUpdate(5.0f); // a finished timer stands still
    EXPECT_FLOAT_EQ(t.timer, 1.0f);
    t.ReStart();
    EXPECT_FALSE(t.IsFinish);
    EXPECT_FLOAT_EQ(t.timer, 0);

    // With a duration of zero, a plain timer / duration would be 0 / 0, which is NaN. The first
    // update finishes such a timer and its ratio reads 1.
    MyTimer zero(0);
    EXPECT_FALSE(std::isnan(zero.GetRatioComplete()));
    zero.OnUpdate(0.016f);
    EXPECT_TRUE(zero.IsFinish);
    EXPECT_FLOAT_EQ(zero.GetRatioComplete(), 1);
}

// One polled frame of a gesture timer and what it must report afterwards.
struct GestureStep {
    float dt;
    // The polled input for this frame, true while pressed or clicked.
    bool state;
    bool finish, down, up;
};

// Plays the steps on one timer without resetting it, so each row's expectation includes all
// earlier rows. The frame index in the message tells which row failed.
void RunSteps(ITimerBase& timer, const std::vector<GestureStep>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const GestureStep& s = steps[i];
        timer.OnUpdate(s.dt, s.state);
        EXPECT_EQ(timer.IsFinish, s.finish) << "frame " << i;
        EXPECT_EQ(timer.IsPressDown(), s.down) << "frame " << i;
        EXPECT_EQ(timer.IsPressUp(), s.up) << "frame " << i;
    }
}

TEST(LongPressTimerTest, FinishesOnAnUnbrokenHoldAndSignalsEdgesOnce) {
    // The release in the second frame throws away the first 0.3 s. The hold then starts at zero
    // and completes with 0.3 + 0.1 + 0.1 = 0.5.
    LongPressTimer timer(0.5f);
    RunSteps(timer, {
                        {0.3f, true, false, false, false},
                        {0.1f, false, false, false, false}, // released: starts over
                        {0.3f, true, false, false, false},
                        {0.1f, true, false, false, false},
                        {0.1f, true, true, true, false}, // 0.5 s held: the down edge, once
                        {0.1f, true, true, false, false},
                        {0.1f, false, false, false, true}, // let go: the up edge
                        {0.1f, false, false, false, false},
                    });
}

TEST(ManyClickTimerTest, TwoClicksInsideTheWindowFinish) {
    // Two clicks with at most 0.3 s between them. After the second click the same window runs
    // again: three idle frames of 0.1 use it up, which lowers IsFinish, raises the up edge and
    // clears the counter.
    ManyClickTimer timer(2, 0.3f);
    RunSteps(timer, {
                        {0.1f, true, false, false, false},
                        {0.1f, false, false, false, false},
                        {0.1f, true, true, true, false}, // second click 0.2 s later
                        {0.1f, false, true, false, false},
                        {0.1f, false, true, false, false},
                        {0.1f, false, false, false, true}, // the window runs out: all over
                    });
    EXPECT_EQ(timer.counter, 0);
}

TEST(ManyClickTimerTest, ASecondClickAfterTheWindowCountsAsAFirst) {
    ManyClickTimer timer(2, 0.3f);
    RunSteps(timer, {
                        {0.1f, true, false, false, false},
                        {0.1f, false, false, false, false},
                        {0.1f, false, false, false, false},
                        {0.1f, false, false, false, false}, // 0.3 s without a click: restart
                        {0.1f, true, false, false, false},
                    });
    // The expired window dropped the first click, so the late one counts as 1 and the next update
    // completes the pair.
    EXPECT_EQ(timer.counter, 1);
    timer.OnUpdate(0.1f, true);
    EXPECT_TRUE(timer.IsFinish);
    timer.OnUpdate(0.1f, true); // more clicks stay capped at Count
    EXPECT_EQ(timer.counter, 2);
}

TEST(ManyClickTimerTest, SetFinishStillLetsTheWindowRunOut) {
    ManyClickTimer timer(3, 0.2f);
    // Finishing by hand fills the counter to the required 3 but does not hold the state: two idle
    // frames of 0.1 use up the 0.2 s window and clear it.
    timer.SetFinish();
    EXPECT_EQ(timer.counter, 3);
    timer.OnUpdate(0.1f, false);
    EXPECT_TRUE(timer.IsFinish);
    timer.OnUpdate(0.1f, false);
    EXPECT_FALSE(timer.IsFinish);
    EXPECT_EQ(timer.counter, 0);
}

TEST(PingPongTimerTest, RunsThereAndBack) {
    PingPongTimer timer(1.0f);
    struct Step {
        float at;
        float reads;
        bool toEnd;
    };
    // The direction flips in the same update that reaches an end: at 1.0 the flag is already
    // false, and 0.25 s later the value has come back to 0.75.
    const Step steps[] = {{0.25f, 0.25f, true},  {0.5f, 0.5f, true},    {0.75f, 0.75f, true},
                          {1.0f, 1.0f, false},   {1.25f, 0.75f, false}, {1.5f, 0.5f, false},
                          {1.75f, 0.25f, false}, {2.0f, 0.0f, true},    {2.25f, 0.25f, true}};
    for (const Step& s : steps) {
        // Every row advances by a fixed quarter second, and the at column merely labels failures.
        // Rows must therefore stay 0.25 apart.
        timer.OnUpdate(0.25f);
        EXPECT_FLOAT_EQ(timer.timer(), s.reads) << "at " << s.at;
        EXPECT_EQ(timer.isMoveToEnd, s.toEnd) << "at " << s.at;
    }
}

} // namespace
} // namespace tavrine
