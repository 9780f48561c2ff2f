/*
 * Checks the order in which component hooks run, how coroutine tasks wait and end, and how events
 * reach their handlers. The fixture resets the world before and after each test, and frames pass
 * when a test asks for them with RunFrame or RunFrames, so the expected state can be given frame
 * by frame. Lifecycle tests read the hook calls from one shared list, while the task and event
 * tests keep counters or logs in small components of their own.
 */
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/TypeRegistry.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavrine;

namespace {

// Shared by every Probe in the file, so it shows the order of calls across objects. It must be
// emptied between tests.
std::vector<std::string> gCalls;

// Writes each hook call to gCalls as tag and hook name, for example "a.Awake"; the tag tells
// several probes apart.
class Probe : public Component {
public:
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}

protected:
    void Awake() override { gCalls.push_back(tag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag + ".Start"); }
    void Update() override { gCalls.push_back(tag + ".Update"); }
    void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

struct Ping {
    int value = 0;
};

class EngineCore : public ::testing::Test {
protected:
    // The list is cleared after the reset, so hook calls made while old objects are removed cannot
    // leak into the test.
    void SetUp() override {
        test::ResetWorld();
        gCalls.clear();
    }
    void TearDown() override { test::ResetWorld(); }
};

TEST_F(EngineCore, LifecycleRunsInOrderAndDestroyWaitsForEndOfFrame) {
    GameObject* g = GameObject::Create("g");
    auto* p = g->AddComponent<Probe>("a");
    // On an active object, Awake and OnEnable run inside AddComponent itself, while Start waits
    // for the first frame and comes just before the first Update.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    test::RunFrame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));

    gCalls.clear();
    // Both switches call their hooks at once, without a frame, and Awake and Start are not
    // repeated.
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));

    gCalls.clear();
    // Destroy only schedules the removal: the next frame still updates the object, then disables
    // and destroys it.
    GameObject::Destroy(g);
    EXPECT_EQ(p->gameObject(), g); // still there for the rest of the frame
    test::RunFrame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(SceneManager::activeScene()->rootCount(), 0);
}

TEST_F(EngineCore, InactiveObjectWakesOnlyWhenActivatedAndChildrenFollowParents) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child is active itself but inherits the parent's inactive state, so adding a component
    // to it calls no hook. Activating the parent then delivers the delayed Awake and OnEnable
    // together.
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    EXPECT_EQ(parent->Find("child"), child);
    EXPECT_EQ(parent->Find("nope"), nullptr);
}

TEST_F(EngineCore, ComponentDestroyedDuringUpdateOfAnotherIsSkippedAndFreed) {
    struct Killer : Component {
        Component* victim = nullptr;
        void Update() override {
            if (victim) GameObject::Destroy(victim->gameObject());
            // Cleared because the object is freed after this frame, and the second frame would
            // otherwise use a dangling pointer.
            victim = nullptr;
        }
    };
    GameObject* a = GameObject::Create("a");
    auto* killer = a->AddComponent<Killer>();
    GameObject* b = GameObject::Create("b");
    killer->victim = b->AddComponent<Probe>("b");
    test::RunFrame(); // both start; killer destroys b during the walk
    test::RunFrame();
    int updates = 0;
    for (auto& c : gCalls)
        updates += c == "b.Update";
    // One update or none is accepted, so the test does not fix whether a victim still gets its
    // turn in the frame that destroys it.
    EXPECT_LE(updates, 1);
    EXPECT_EQ(SceneManager::activeScene()->rootCount(), 1);
}

// Its script logs a word after each kind of wait, so the last entry shows how far the task has
// come.
class Waiter : public Component {
public:
    std::vector<std::string> log;
    Task Script() {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back("frame");
        co_await Seconds{0.5f};
        log.push_back("half");
        co_await Sub();
        log.push_back("after-sub");
    }
    Task Sub() {
        // The condition captures this and is tested again as frames pass, so the component has to
        // outlive the wait.
        co_await Until{[this] { return go; }};
        log.push_back("sub");
    }
    bool go = false;
};

TEST_F(EngineCore, FrameTaskWaitsReadTopToBottom) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    // The body runs up to its first co_await inside StartCoroutine, which is why "begin" is there
    // before any frame.
    w->StartCoroutine(w->Script());
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
    test::RunFrame(0.1);
    EXPECT_EQ(w->log.back(), "frame");
    // The half second starts counting after the "frame" step: four frames of 0.1 leave it at 0.4,
    // and the fifth completes it.
    test::RunFrames(4, 0.1); // 0.4 s of the 0.5
    EXPECT_EQ(w->log.back(), "frame");
    test::RunFrame(0.1);
    EXPECT_EQ(w->log.back(), "half");
    test::RunFrames(3, 0.1);
    EXPECT_EQ(w->log.back(), "half");
    w->go = true;
    // The condition is now true, and the end of Sub resumes Script in the same frame, so both last
    // words arrive together.
    test::RunFrame(0.1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "frame", "half", "sub", "after-sub"}));
    EXPECT_EQ(TaskScheduler::Instance().activeCount(), 0);
}

TEST_F(EngineCore, SubTasksThatEndAtOnceHandBackToTheirParentInTheSameStep) {
    struct Nest : Component {
        int quick = 0, deep = 0;
        std::vector<int> order;
        Task Quick() {
            ++quick;
            co_return;
        }
        Task Deep(int depth) {
            // Each level waits for the one below before counting itself, so Deep(5000) adds 5001
            // and Deep(3) adds 4, giving 5005 in the end.
            if (depth > 0) co_await Deep(depth - 1);
            ++deep;
        }
        Task Script() {
            // None of these children suspends, so all 20000 turns finish inside StartCoroutine. If
            // each hand-back nested one call deeper, the stack would grow with every turn.
            for (int i = 0; i < 20000; ++i)
                co_await Quick();
            order.push_back(1);
            co_await Deep(5000);
            order.push_back(2);
            co_await NextFrame{};
            co_await Deep(3);
            order.push_back(3);
        }
    };
    auto* n = GameObject::Create("n")->AddComponent<Nest>();
    n->StartCoroutine(n->Script());
    EXPECT_EQ(n->quick, 20000);
    EXPECT_EQ(n->deep, 5001);
    EXPECT_EQ(n->order, (std::vector<int>{1, 2}));
    test::RunFrame(0.1);
    EXPECT_EQ(n->deep, 5005);
    EXPECT_EQ(n->order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(TaskScheduler::Instance().activeCount(), 0);
}

TEST_F(EngineCore, FrameTaskStandsStillAtTimeScaleZeroButRealSecondsRun) {
    struct Timed : Component {
        int scaled = 0, real = 0;
        Task A() {
            co_await Seconds{1};
            ++scaled;
        }
        Task B() {
            co_await RealSeconds{1};
            ++real;
        }
    };
    auto* t = GameObject::Create("t")->AddComponent<Timed>();
    // Stopped before the tasks start, so the scaled wait gets no time at all during the 90 frames
    // while the real one runs out.
    Time::SetTimeScale(0);
    t->StartCoroutine(t->A());
    t->StartCoroutine(t->B());
    test::RunFrames(90);
    EXPECT_EQ(t->scaled, 0);
    EXPECT_EQ(t->real, 1);
    Time::SetTimeScale(1);
    test::RunFrames(61);
    EXPECT_EQ(t->scaled, 1);
}

TEST_F(EngineCore, FrameTaskEndsWithItsOwnerEvenWhenTheTaskDisablesIt) {
    struct Self : Component {
        int steps = 0;
        Task Run() {
            while (true) {
                ++steps;
                // The task is running while its owner is switched off, so the body goes on to the
                // next co_await and is not resumed from there. The start makes step 1 and two
                // frames make steps 2 and 3; the other three frames add nothing.
                if (steps == 3) gameObject()->SetActive(false); // ends this very task
                co_await NextFrame{};
            }
        }
    };
    GameObject* g = GameObject::Create("s");
    auto* s = g->AddComponent<Self>();
    TaskHandle h = s->StartCoroutine(s->Run());
    EXPECT_TRUE(h.running());
    test::RunFrames(5);
    EXPECT_EQ(s->steps, 3);
    EXPECT_FALSE(h.running());
    g->SetActive(true);
    // The owner is active again here, so the handle reports not running because an empty Task has
    // nothing to run.
    EXPECT_FALSE(s->StartCoroutine(Task{}).running());
}

TEST_F(EngineCore, FrameTasksAllocateOncePerStartAndNothingPerFrame) {
    struct Spinner : Component {
        int n = 0;
        Task Spin() {
            while (true) {
                ++n;
                co_await NextFrame{};
                co_await Seconds{0.01f};
                co_await Until{[this] { return n > 0; }};
            }
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Spinner>();
    // The counter is static and shared by all tasks in the program, so only differences from this
    // reading mean anything.
    uint64_t before = Task::promise_type::sFramesAllocated;
    for (int i = 0; i < 50; ++i)
        s->StartCoroutine(s->Spin());
    EXPECT_EQ(Task::promise_type::sFramesAllocated - before, 50u);
    test::RunFrames(10); // scheduler pool warmed by the starts
    uint64_t warmed = Task::promise_type::sFramesAllocated;
    test::RunFrames(200);
    EXPECT_EQ(Task::promise_type::sFramesAllocated, warmed);
    // All 50 tasks add to the same n, so this asks for over 60 turns from each on average and
    // proves that the waits really were exercised while no allocation was counted.
    EXPECT_GT(s->n, 50 * 60);
}

TEST_F(EngineCore, EventBusIsSynchronousAndHonoursBindings) {
    struct Listener : Component {
        int heard = 0;
    };
    GameObject* g = GameObject::Create("l");
    auto* l = g->AddComponent<Listener>();
    // The handlers hold plain pointers to their components, so each binding must end no later than
    // its component does.
    EventBus::BindUntilDisable<Ping>(l, [l](const Ping& p) { l->heard += p.value; });
    auto* keep = GameObject::Create("k")->AddComponent<Listener>();
    EventBus::BindUntilDestroy<Ping>(keep, [keep](const Ping& p) { keep->heard += p.value; });

    EventBus::Dispatch(Ping{2});
    EXPECT_EQ(l->heard, 2);
    g->SetActive(false);
    keep->gameObject()->SetActive(false);
    EventBus::Dispatch(Ping{5});
    EXPECT_EQ(l->heard, 2);    // disabled: unbound
    EXPECT_EQ(keep->heard, 7); // hidden but alive: still bound
    GameObject::Destroy(keep->gameObject());
    test::RunFrame();
    // With the component gone, a handler still bound would write to freed memory.
    EventBus::Dispatch(Ping{1});
    EXPECT_EQ(EventBus::HandlerCount<Ping>(), 0);
}

TEST_F(EngineCore, HandlersAddedOrRemovedDuringDispatchAreSafe) {
    std::vector<int> order;
    // The ids are declared first and captured by reference, because the first handler needs the id
    // of the second, which is subscribed after it.
    EventBus::SubscriptionId second = 0, third = 0;
    EventBus::SubscriptionId first = EventBus::Subscribe<Ping>([&](const Ping&) {
        order.push_back(1);
        EventBus::Unsubscribe<Ping>(second); // the next handler must not run
        // Zero means not subscribed yet, so the extra handler is added once even if this one runs
        // again.
        if (!third)
            third =
                EventBus::Subscribe<Ping>([&](const Ping&) { order.push_back(3); }); // joins next dispatch
    });
    second = EventBus::Subscribe<Ping>([&](const Ping&) { order.push_back(2); });
    EventBus::Dispatch(Ping{});
    EXPECT_EQ(order, (std::vector<int>{1}));
    // With the first two handlers gone, the second dispatch reaches only the one added during the
    // first, and the order becomes 1, 3.
    EventBus::Unsubscribe<Ping>(first);
    EventBus::Dispatch(Ping{});
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    // These subscriptions belong to no component and capture locals by reference, so they are
    // removed by hand before the test returns.
    EventBus::Unsubscribe<Ping>(third);
    EXPECT_EQ(EventBus::HandlerCount<Ping>(), 0);
}

} // namespace
