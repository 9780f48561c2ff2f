// Timing, loops, callbacks, kills and the pool of the tween layer.
#include "tween/TweenFixture.h"

#include "engine/core/GameRandom.h"
#include "support/AllocCounter.h"

#include <string>
#include <vector>

namespace tavrine {
namespace {

using tween_Tween = test::TweenTest;

TEST_F(tween_Tween, MovesFromWhereTheTargetIsWhenItStartsToTheEnd) {
    GameObject* g = MakeObject();
    RectTransform& r = g->rectTransform();
    r.anchoredPosition = {0, 0};
    bool done = false;
    Tween::AnchorPos(r, {100, 50}, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    // Five frames of 0.1 s are half of the 1 s tween, so linear easing gives x = 100 * 0.5 = 50
    // and y = 25.
    Step(5);
    EXPECT_NEAR(r.anchoredPosition.x, 50, 1e-3);
    EXPECT_NEAR(r.anchoredPosition.y, 25, 1e-3);
    EXPECT_FALSE(done);
    Step(5);
    // Compared exactly, unlike the midpoint. Ten binary steps of 0.1 need not sum to exactly 1,
    // yet by now the tween has to be finished and the end value itself written.
    EXPECT_EQ(r.anchoredPosition, (Vector2{100, 50}));
    EXPECT_TRUE(done);
    EXPECT_FALSE(Tween::IsTweening(r));
}

TEST_F(tween_Tween, DelayHoldsTheStartValueUntilItIsOverAndCarriesTheRemainder) {
    RectTransform& r = MakeObject()->rectTransform();
    r.localScale = {1, 1, 1};
    int starts = 0;
    Tween::Scale(r, 3.0f, 1).SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] { ++starts; });
    Step(2); // 0.2 s: still waiting
    EXPECT_EQ(r.localScale.x, 1);
    EXPECT_EQ(starts, 0);
    // Set while waiting: the tween starts from here.
    r.localScale = {2, 2, 2};
    // The frame that crosses the delay spends what is left of it on the tween: 0.3 - 0.25 = 0.05
    // s, so 2 + (3 - 2) * 0.05 = 2.05. A start value read at creation would give 1.1, and a
    // dropped remainder would leave 2.
    Step(1); // 0.3 s: 0.05 s into the tween
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(r.localScale.x, 2.05f, 1e-4);
    Step(10);
    EXPECT_EQ(r.localScale.x, 3);
    EXPECT_EQ(starts, 1);
}

TEST_F(tween_Tween, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        // Expected values; at 1.4 s the second loop is 0.4 s in. Restart is at 4 again, Yoyo runs
        // back from 10 and is at 10 - 4 = 6, and Incremental goes on from 10 to 14. At the end an
        // even number of Yoyo loops lands on 0 and an odd number on 10.
        float at06, at14, atEnd;
    };
    // A 1 s linear tween from 0 to 10 sampled at 0.6 s, 1.4 s and after all loops.
    const Case cases[] = {
        {LoopType::Restart, 2, 6, 4, 10},
        {LoopType::Yoyo, 2, 6, 6, 0},
        {LoopType::Yoyo, 3, 6, 6, 10},
        {LoopType::Incremental, 2, 6, 14, 20},
    };
    for (const Case& c : cases) {
        // Puts type and loop count into one number, so a failure tells the two Yoyo rows apart.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        float value = 0;
        int steps = 0, completes = 0;
        Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Step(6);
        EXPECT_NEAR(value, c.at06, 1e-3);
        Step(8);
        EXPECT_NEAR(value, c.at14, 1e-3);
        // With this the case has run 34 frames, 3.4 s, which outlasts the longest row of three 1 s
        // loops. The tween is therefore over before the locals its lambdas hold by reference go
        // out of scope at the end of the iteration.
        Step(20);
        EXPECT_NEAR(value, c.atEnd, 1e-3);
        // The step callback also counts the last loop, so it runs as often as there are loops,
        // while the completion runs once.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(tween_Tween, InfiniteLoopsNeverComplete) {
    RectTransform& r = MakeObject()->rectTransform();
    int completes = 0;
    // A loop count of -1 means no end.
    TweenHandle h =
        Tween::AnchorPosX(r, 10, 0.2f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Step(100);
    EXPECT_TRUE(h.IsPlaying());
    // 100 frames are 10 s, and 10 / 0.2 gives 50 loops. The tolerance of 1 allows for rounding
    // right at a loop's edge.
    EXPECT_NEAR(h.completedLoops(), 50, 1);
    EXPECT_EQ(completes, 0);
    // Completing by hand runs the completion once.
    Tween::Kill(r, true);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(tween_Tween, KillByTargetWithAndWithoutCompleting) {
    GameObject* a = MakeObject("a");
    GameObject* b = MakeObject("b");
    int completes = 0;
    Tween::AnchorPos(a->rectTransform(), {100, 0}, 1).OnComplete([&] { ++completes; });
    Tween::Scale(a->rectTransform(), 2.0f, 1).OnComplete([&] { ++completes; });
    Tween::AnchorPos(b->rectTransform(), {100, 0}, 1).OnComplete([&] { ++completes; });
    Step(3);
    EXPECT_TRUE(Tween::IsTweening(a->rectTransform()));
    const float x = a->rectTransform().anchoredPosition.x;

    // Kill returns how many tweens it ended: here the move and the scale on a, but not the move on
    // b.
    EXPECT_EQ(Tween::Kill(a->rectTransform()), 2);
    EXPECT_FALSE(Tween::IsTweening(a->rectTransform()));
    EXPECT_TRUE(Tween::IsTweening(b->rectTransform()));
    // 2 s more is enough for b's 1 s tween to finish, and would be for a's if they were still
    // running.
    Step(20);
    EXPECT_EQ(a->rectTransform().anchoredPosition.x, x); // left where it was
    EXPECT_EQ(completes, 1);                             // only b's

    Tween::AnchorPos(a->rectTransform(), {-40, 0}, 1).OnComplete([&] { ++completes; });
    Step(1);
    // With true the tween is completed before it goes: the target gets the end value and the
    // completion callback runs, which takes the count from 1 to 2.
    EXPECT_EQ(Tween::Kill(a->rectTransform(), true), 1);
    EXPECT_EQ(a->rectTransform().anchoredPosition.x, -40); // jumped to the end
    EXPECT_EQ(completes, 2);
    // Killing again finds nothing and calls nothing.
    EXPECT_EQ(Tween::Kill(a->rectTransform(), true), 0);
    EXPECT_EQ(completes, 2);
}

TEST_F(tween_Tween, HandleGoesQuietOnceItsSlotIsReused) {
    float v = 0;
    TweenHandle first = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f);
    // The 0.1 s tween finishes within these two frames and is killed automatically, which frees
    // its slot for the next tween.
    Step(2);
    EXPECT_FALSE(first.IsActive());
    float w = 0;
    TweenHandle second = Tween::To([&] { return w; }, [&](float x) { w = x; }, 5.0f, 1);
    first.Kill(); // must not reach the tween that now lives in the same slot
    // If this delay reached the second tween, w would still be 0 after the ten frames below.
    first.SetDelay(100);
    Step(10);
    EXPECT_TRUE(second.IsActive() || w == 5);
    EXPECT_EQ(w, 5);
}

TEST_F(tween_Tween, DestroyedTargetEndsItsTweensQuietly) {
    GameObject* g = MakeObject();
    int completes = 0, kills = 0;
    Tween::AnchorPos(g->rectTransform(), {100, 100}, 1).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
    });
    Step(2);
    GameObject::Destroy(g);
    Step(1); // destroyed at the end of this frame
    // 2 s is well past the tween's 1 s, so a tween that had outlived its target would have
    // completed by now.
    Step(20);
    // No callback runs once the target is gone: they would mostly reach into it.
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);
    // Quiet does not mean left behind: the tween has to leave the active set even though neither
    // callback ran.
    EXPECT_EQ(TweenManager::activeCount(), 0);
}

TEST_F(tween_Tween, ZeroTimeScaleFreezesScaledTweensButNotRealTimeOnes) {
    RectTransform& r = MakeObject()->rectTransform();
    float real = 0;
    Tween::AnchorPosX(r, 10, 1).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on real time, which the time scale doesn't touch.
    Tween::To([&] { return real; }, [&](float v) { real = v; }, 10.0f, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::SetTimeScale(0);
    Step(5);
    EXPECT_EQ(r.anchoredPosition.x, 0);
    // Five real frames are 0.5 s of a 1 s run to 10, hence 5, while the scaled tween has not
    // moved.
    EXPECT_NEAR(real, 5, 1e-3);
    Time::SetTimeScale(0.5f);
    Step(2);
    // Two frames of 0.1 s at half speed are 0.1 s of tween time, so 10 * 0.1 = 1.
    EXPECT_NEAR(r.anchoredPosition.x, 1, 1e-3);
    // The time scale is static and would otherwise carry over to whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(tween_Tween, CallbacksMayKillAndStartTweens) {
    GameObject* g = MakeObject();
    RectTransform& r = g->rectTransform();
    int chained = 0;
    // Lasts 10 s, so within the one second stepped below only the kill can end it.
    TweenHandle other = Tween::Scale(r, 5.0f, 10);
    Tween::AnchorPosX(r, 10, 0.2f).OnComplete([&] {
        // The lambda goes on using its captures after this call, so killing a tween must not
        // destroy the callback that is still running.
        Tween::Kill(r); // kills the scale tween, and itself (already completing)
        Tween::AnchorPosY(r, 20, 0.2f).OnComplete([&] { ++chained; });
    });
    Step(10);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(r.anchoredPosition.y, 20);
    EXPECT_EQ(chained, 1);
}

TEST_F(tween_Tween, PausedTweenHoldsAndRestartGoesBackToTheStart) {
    RectTransform& r = MakeObject()->rectTransform();
    // Without SetAutoKill(false) the tween would be gone on finishing, and the handle could
    // neither report completion nor restart it.
    TweenHandle h = Tween::AnchorPosX(r, 10, 1).SetEase(Ease::Linear).SetAutoKill(false);
    Step(3);
    h.Pause();
    Step(3);
    // Only the three frames before the pause count: 10 * 0.3 = 3.
    EXPECT_NEAR(r.anchoredPosition.x, 3, 1e-3);
    h.Play();
    Step(20);
    EXPECT_TRUE(h.IsComplete());
    EXPECT_EQ(r.anchoredPosition.x, 10);
    h.Restart();
    // Restart writes the start value at once, before another frame runs, and then plays on by
    // itself.
    EXPECT_EQ(r.anchoredPosition.x, 0);
    Step(5);
    EXPECT_NEAR(r.anchoredPosition.x, 5, 1e-3);
}

TEST_F(tween_Tween, SequencePlaysItsItemsInTurnAndSideBySide) {
    RectTransform& r = MakeObject()->rectTransform();
    std::vector<std::string> events;
    TweenSequence seq = Tween::Sequence();
    seq.Append(
           Tween::AnchorPosX(r, 100, 1).SetEase(Ease::Linear).OnComplete([&] { events.push_back("out"); }))
        .Join(Tween::Scale(r, 2.0f, 1).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("call"); })
        .Append(
            Tween::AnchorPosX(r, 0, 1).SetEase(Ease::Linear).OnComplete([&] { events.push_back("back"); }));
    // Join runs beside the item before it and adds nothing here, and a callback takes no time: 1 +
    // 0.5 + 0 + 1 = 2.5.
    EXPECT_FLOAT_EQ(seq.length(), 2.5f);
    seq.handle().OnComplete([&] { events.push_back("done"); });

    Step(5);
    EXPECT_NEAR(r.anchoredPosition.x, 50, 1e-3);
    EXPECT_NEAR(r.localScale.x, 1.5f, 1e-3);
    Step(7); // 1.2 s: the first pair is over, the pause runs
    EXPECT_EQ(r.anchoredPosition.x, 100);
    EXPECT_EQ(r.localScale.x, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"out"}));
    Step(8); // 2.0 s: the way back, which took its start when it was reached
    // The way back began at 1.5 s and is half done, from 100 to 50. Had it read its start when the
    // sequence was built, with x at 0, it would stay at 0.
    EXPECT_NEAR(r.anchoredPosition.x, 50, 1e-3);
    EXPECT_EQ(events, (std::vector<std::string>{"out", "call"}));
    Step(10);
    EXPECT_EQ(r.anchoredPosition.x, 0);
    // The last item's own completion comes before that of the whole sequence.
    EXPECT_EQ(events, (std::vector<std::string>{"out", "call", "back", "done"}));
    EXPECT_EQ(TweenManager::activeCount(), 0);
}

TEST_F(tween_Tween, SequenceLoopsRewindItsItemsAndCompletesOnce) {
    RectTransform& r = MakeObject()->rectTransform();
    int calls = 0, completes = 0;
    TweenSequence seq = Tween::Sequence();
    seq.Append(Tween::AnchorPosX(r, 10, 1).SetEase(Ease::Linear))
        .Append(Tween::AnchorPosX(r, 30, 1).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { ++calls; });
    seq.handle().SetLoops(2).OnComplete([&] { ++completes; });
    Step(15);
    // At 1.5 s the second item is half way from 10, where the first one left x, to 30: 10 + 20 *
    // 0.5 = 20.
    EXPECT_NEAR(r.anchoredPosition.x, 20, 1e-3);
    Step(10); // 2.5 s: half way through the first item of the second play
    // The second play starts over from x = 0, not from the 30 reached at the end of the first: 10
    // * 0.5 = 5.
    EXPECT_NEAR(r.anchoredPosition.x, 5, 1e-3);
    // One call per play, at 0.5 s and 2.5 s. The second is due in the very frame just run.
    EXPECT_EQ(calls, 2);
    Step(20);
    EXPECT_EQ(r.anchoredPosition.x, 30);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completes, 1);
}

TEST_F(tween_Tween, SequenceKilledOrCompletedAsAWhole) {
    RectTransform& a = MakeObject("a")->rectTransform();
    RectTransform& b = MakeObject("b")->rectTransform();
    int calls = 0;
    TweenSequence seq = Tween::Sequence();
    seq.Append(Tween::AnchorPosX(a, 10, 1)).Join(Tween::AnchorPosX(b, 10, 1)).AppendCallback([&] {
        ++calls;
    });
    Step(3);
    // Killing one item's target stops that item; the rest plays on.
    Tween::Kill(b);
    const float bx = b.anchoredPosition.x;
    Step(3);
    EXPECT_EQ(b.anchoredPosition.x, bx);
    EXPECT_GT(a.anchoredPosition.x, bx);
    // Completing the sequence takes the items still alive to their ends and runs the callbacks not
    // yet reached, so calls becomes 1 without another frame.
    seq.handle().Complete();
    EXPECT_EQ(a.anchoredPosition.x, 10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Tween::IsTweening(a));
    Step(20);
    EXPECT_EQ(calls, 1);
    // A started tween cannot join.
    TweenHandle running = Tween::AnchorPosY(a, 5, 1);
    Step(1);
    TweenSequence late = Tween::Sequence();
    late.Append(running);
    // The append is refused, so the sequence stays empty.
    EXPECT_EQ(late.length(), 0);
}

// A component that keeps starting short tweens, as the game's screens do.
class Restarter : public Component {
    TAVRINE_TYPE(Restarter)

public:
    int completes = 0;

protected:
    void Update() override {
        // Waits until both tweens of the last round are over, so each mover holds two tweens at
        // most and the pool's need stays bounded.
        if (Tween::IsTweening(rectTransform())) return;
        int* counter = &completes;
        Tween::AnchorPos(rectTransform(), {GameRandom::Range(0.0f, 100.0f), 0}, 0.25f)
            .SetEase(Ease::OutBack)
            .SetDelay(0.05f)
            .OnComplete([this, counter] { ++*counter; });
        // Runs beside the move on the same transform. Both are found by the IsTweening check
        // above.
        Tween::PunchScale(rectTransform(), {0.2f, 0.2f, 0}, 0.2f, 5, 0.5f);
    }
};

const TypeInfo& Restarter::StaticType() {
    // The static local registers the type on the first call only; later calls return the same
    // entry.
    static TypeInfo& t = TypeRegistry::Register("Test.Restarter", &Component::StaticType());
    return t;
}

TEST_F(tween_Tween, SteadyTweeningAllocatesNothing) {
    std::vector<Restarter*> movers;
    for (int i = 0; i < 20; ++i)
        movers.push_back(MakeObject()->AddComponent<Restarter>());
    Step(30); // warm the pool
    const int pool = TweenManager::poolSize();
    const uint64_t before = test::AllocationCount();
    // 12 s, in which every mover starts many new rounds, each with two tweens and a capturing
    // callback. If storing any of these took heap memory, it would show in the count.
    Step(120);
    const uint64_t during = test::AllocationCount() - before;
    EXPECT_EQ(during, 0);
    // The counter does see allocations.
    const uint64_t probe = test::AllocationCount();
    // Two allocations: the vector object and its buffer of four ints.
    auto* box = new std::vector<int>(4);
    delete box;
    EXPECT_GE(test::AllocationCount() - probe, 2);
    EXPECT_EQ(TweenManager::poolSize(), pool);
    // Guards against a pass in which nothing was tweening: the movers must really have gone
    // through several rounds.
    EXPECT_GT(movers[0]->completes, 5);
}

} // namespace
} // namespace tavrine
