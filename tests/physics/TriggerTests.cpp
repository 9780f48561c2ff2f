#include "support/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TriggerGrid.h"
#include "engine/resources/Prefab.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tavrine;

namespace {

std::vector<std::string> gLog;

// Writes "A+B" when B enters A's collider and "A-B" when it leaves.
class Probe : public Component, public ITriggerListener {
public:
    std::function<void(Collider2D*)> onEnter;
    void OnTriggerEnter2D(Collider2D* other) override {
        gLog.push_back(name() + "+" + other->name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D* other) override { gLog.push_back(name() + "-" + other->name()); }
};

// Moves its object in Update, the way entities move, so the step must see the new place.
class Mover : public Component {
public:
    Vector2 velocity{};
    float minX = -500, maxX = 500;

protected:
    void Update() override {
        Vector2 p = rectTransform().position() + velocity * Time::deltaTime();
        if (p.x < minX || p.x > maxX) velocity.x = -velocity.x;
        rectTransform().SetPosition(p);
    }
};

class Counter : public Component, public ITriggerListener {
public:
    static inline int sEnters = 0, sExits = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++sEnters; }
    void OnTriggerExit2D(Collider2D*) override { ++sExits; }
};

GameObject* Ball(const char* name, Vector2 pos, float radius, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->rectTransform().SetPosition(pos);
    g->AddComponent<CircleCollider2D>()->radius = radius;
    g->AddComponent<Probe>();
    return g;
}

class Triggers : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetWorld();
        gLog.clear();
    }
    void TearDown() override {
        test::ResetWorld();
        TriggerGrid::ClearIgnoredTagPairs();
    }
    std::vector<std::string> Frame() {
        gLog.clear();
        test::RunFrame();
        return gLog;
    }
};

using Log_ = std::vector<std::string>;

TEST_F(Triggers, EnterOnceWhileOverlappingBothSidesToldAgainAfterSeparation) {
    GameObject* a = Ball("A", {0, 0}, 10);
    GameObject* b = Ball("B", {100, 0}, 10);
    auto* mover = b->AddComponent<Mover>();
    EXPECT_EQ(Frame(), Log_{});

    // Moved in Update: the same frame's step sees it. The first-enabled collider hears first.
    mover->velocity = {-85 * 60, 0};
    EXPECT_EQ(Frame(), (Log_{"A+B", "B+A"}));
    EXPECT_TRUE(TriggerGrid::AreTouching(a->GetComponent<Collider2D>(), b->GetComponent<Collider2D>()));
    mover->velocity = {};
    EXPECT_EQ(Frame(), Log_{});
    EXPECT_EQ(Frame(), Log_{});

    b->rectTransform().SetPosition({100, 0});
    EXPECT_EQ(Frame(), (Log_{"A-B", "B-A"}));
    EXPECT_FALSE(TriggerGrid::AreTouching(a->GetComponent<Collider2D>(), b->GetComponent<Collider2D>()));
    b->rectTransform().SetPosition({15, 0});
    EXPECT_EQ(Frame(), (Log_{"A+B", "B+A"}));
}

TEST_F(Triggers, ColliderFollowsItsParentsScaleOffsetAndRotation) {
    GameObject* parent = GameObject::Create("Parent");
    parent->rectTransform().localScale = {2, 2, 1};
    GameObject* big = Ball("Big", {0, 0}, 10, parent);      // radius 20 in the world
    big->GetComponent<CircleCollider2D>()->offset = {5, 0}; // centre at x = 10 in the world
    GameObject* near = Ball("Near", {31, 0}, 2);            // 21 from the centre: inside 20 + 2
    Ball("Far", {-13, 0}, 2);                               // 23 from the centre: outside
    EXPECT_EQ(Frame(), (Log_{"Big+Near", "Near+Big"}));

    // Shrinking the parent shrinks the collider: the pair separates.
    parent->rectTransform().localScale = {1, 1, 1};
    EXPECT_EQ(Frame(), (Log_{"Big-Near", "Near-Big"}));
    (void)near;

    // A long thin box under a parent turned a quarter reaches up, not sideways.
    GameObject* turned = GameObject::Create("Turned");
    turned->rectTransform().SetPosition({0, 500});
    turned->rectTransform().localEulerAngles = {0, 0, 90};
    GameObject* bar = GameObject::Create("Bar", turned);
    bar->AddComponent<BoxCollider2D>()->size = {200, 4};
    bar->AddComponent<Probe>();
    Ball("Above", {0, 580}, 5);
    Ball("Beside", {80, 500}, 5);
    EXPECT_EQ(Frame(), (Log_{"Bar+Above", "Above+Bar"}));
}

TEST_F(Triggers, DisabledColliderDropsItsPairsAndEntersAgainWhenBack) {
    Ball("A", {0, 0}, 10);
    GameObject* b = Ball("B", {5, 0}, 10);
    EXPECT_EQ(Frame(), (Log_{"A+B", "B+A"}));

    b->SetActive(false); // what recycling does
    EXPECT_EQ(TriggerGrid::colliderCount(), 1);
    EXPECT_EQ(Frame(), Log_{});
    b->SetActive(true);
    EXPECT_EQ(Frame(), (Log_{"A+B", "B+A"}));

    b->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Frame(), Log_{});
    b->GetComponent<CircleCollider2D>()->SetEnabled(true);
    EXPECT_EQ(Frame(), (Log_{"A+B", "B+A"}));
}

TEST_F(Triggers, HandlerThatRemovesTheOtherObjectMidStepStopsEveryCallToIt) {
    // A overlaps V, V overlaps W. A's handler takes V away before anyone else hears of it.
    const std::pair<const char*, std::function<void(Collider2D*)>> removals[] = {
        {"deactivate", [](Collider2D* c) { c->gameObject()->SetActive(false); }},
        {"disable collider", [](Collider2D* c) { c->SetEnabled(false); }},
        {"destroy", [](Collider2D* c) { GameObject::Destroy(c->gameObject()); }},
        {"destroy collider", [](Collider2D* c) { GameObject::Destroy(c); }},
    };
    for (const auto& [how, remove] : removals) {
        test::ResetWorld();
        GameObject* a = Ball("A", {0, 0}, 10);
        Ball("V", {15, 0}, 10);
        Ball("W", {30, 0}, 10);
        a->GetComponent<Probe>()->onEnter = remove;
        EXPECT_EQ(Frame(), Log_{"A+V"}) << how;
        EXPECT_EQ(Frame(), Log_{}) << how;
    }

    // Brought back, the removed one enters both pairs again, now as the most recently enabled side.
    test::ResetWorld();
    GameObject* a = Ball("A", {0, 0}, 10);
    GameObject* v = Ball("V", {15, 0}, 10);
    Ball("W", {30, 0}, 10);
    a->GetComponent<Probe>()->onEnter = [](Collider2D* c) { c->gameObject()->SetActive(false); };
    EXPECT_EQ(Frame(), Log_{"A+V"});
    a->GetComponent<Probe>()->onEnter = nullptr;
    v->SetActive(true);
    EXPECT_EQ(Frame(), (Log_{"A+V", "V+A", "W+V", "V+W"}));
}

TEST_F(Triggers, HandlerThatRemovesItsOwnObjectIsTheLastToHear) {
    GameObject* a = Ball("A", {0, 0}, 10);
    Ball("B", {5, 0}, 10);
    Ball("C", {-5, 0}, 10);
    a->GetComponent<Probe>()->onEnter = [a](Collider2D*) { a->SetActive(false); };
    // (A,B) is first: A hears B and leaves; B is not told about a collider that is gone, and (A,C) is
    // dropped.
    EXPECT_EQ(Frame(), (Log_{"A+B", "B+C", "C+B"}));
}

TEST_F(Triggers, ListenersAddedOrRemovedAfterAContactAreHeardFromTheNextOne) {
    GameObject* a = Ball("A", {0, 0}, 10);
    GameObject* b = Ball("B", {5, 0}, 10);
    EXPECT_EQ(Frame(), (Log_{"A+B", "B+A"}));
    b->rectTransform().SetPosition({100, 0});
    EXPECT_EQ(Frame(), (Log_{"A-B", "B-A"}));

    Counter::sEnters = 0;
    a->AddComponent<Counter>();
    GameObject::Destroy(b->GetComponent<Probe>());
    test::RunFrame(); // the destroyed probe leaves at the end of this frame
    b->rectTransform().SetPosition({5, 0});
    EXPECT_EQ(Frame(), (Log_{"A+B"}));
    EXPECT_EQ(Counter::sEnters, 1);
}

TEST_F(Triggers, IgnoredTagPairsAndSolidPairsReportNothing) {
    TriggerGrid::IgnoreTagPair("Bullet", "Bullet");
    GameObject* b1 = Ball("B1", {0, 0}, 10);
    GameObject* b2 = Ball("B2", {2, 0}, 10);
    GameObject* v = Ball("V", {4, 0}, 10);
    b1->SetTag("Bullet");
    b2->SetTag("Bullet");
    v->SetTag("Virus");
    GameObject* s1 = Ball("S1", {300, 0}, 10);
    GameObject* s2 = Ball("S2", {302, 0}, 10);
    s1->GetComponent<CircleCollider2D>()->isTrigger = false;
    s2->GetComponent<CircleCollider2D>()->isTrigger = false;
    EXPECT_EQ(Frame(), (Log_{"B1+V", "V+B1", "B2+V", "V+B2"}));

    // A tag changed while enabled takes effect at the next step.
    b2->SetTag("Virus");
    EXPECT_EQ(Frame(), (Log_{"B1+B2", "B2+B1"}));
}

TEST_F(Triggers, NothingIsReportedWhileTheTimeScaleIsZero) {
    Ball("A", {0, 0}, 10);
    Ball("B", {5, 0}, 10);
    Time::SetTimeScale(0);
    EXPECT_EQ(Frame(), Log_{});
    Time::SetTimeScale(1);
    EXPECT_EQ(Frame(), (Log_{"A+B", "B+A"}));
}

TEST_F(Triggers, TemplatesSetColliderMembersByName) {
    RegisterPhysicsTypes();
    auto ok = Prefab::FromText(R"({"name":"Virus","tag":"Virus","components":[
        {"type":"Tavrine.CircleCollider2D","fields":{"radius":125,"offset":[0,10],"isTrigger":true}},
        {"type":"BoxCollider2D","fields":{"size":[30,60],"isTrigger":false}}]})",
                               "Virus");
    ASSERT_NE(ok, nullptr);
    GameObject* g = ok->Instantiate();
    ASSERT_NE(g, nullptr);
    auto* circle = g->GetComponent<CircleCollider2D>();
    auto* box = g->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(circle && box);
    EXPECT_FLOAT_EQ(circle->radius, 125);
    EXPECT_EQ(circle->offset, (Vector2{0, 10}));
    EXPECT_EQ(box->size, (Vector2{30, 60}));
    EXPECT_FALSE(box->isTrigger);
    EXPECT_NE(circle->handle(), 0u);

    // A vector that is no [x, y] pair fails the copy with an error instead of a half-set collider.
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
    });
    auto bad = Prefab::FromText(
        R"({"name":"Bad","components":[{"type":"CircleCollider2D","fields":{"offset":[1]}}]})", "Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->Instantiate(), nullptr);
    Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("offset"), std::string::npos);
}

TEST_F(Triggers, SteadyStateFramesAllocateNothing) {
    // Two rows of balls sweeping through each other: pairs start and stop every few frames.
    for (int i = 0; i < 150; ++i) {
        for (int row = 0; row < 2; ++row) {
            GameObject* g = GameObject::Create("Ball");
            g->rectTransform().SetPosition({-450.f + 6 * i, row * 15.f});
            g->AddComponent<CircleCollider2D>()->radius = 10;
            g->AddComponent<Counter>();
            auto* m = g->AddComponent<Mover>();
            m->velocity = {row ? 240.f : -240.f, 0};
            m->minX = -480;
            m->maxX = 480;
        }
        // Boxes turning with their objects, like bullets.
        GameObject* box = GameObject::Create("Box");
        box->rectTransform().SetPosition({-450.f + 6 * i, -15.f});
        box->rectTransform().localEulerAngles = {0, 0, 30};
        box->AddComponent<BoxCollider2D>()->size = {8, 24};
        box->AddComponent<Mover>()->velocity = {120, 0};
    }
    test::RunFrames(600); // one full sweep there and back: every member has grown to its peak
    Counter::sEnters = Counter::sExits = 0;
    uint64_t before = test::AllocationCount();
    test::RunFrames(300);
    uint64_t allocations = test::AllocationCount() - before;
    // The counter sees the heap at all (else the check below could never fail).
    auto probe = std::make_unique<int>(1);
    EXPECT_GT(test::AllocationCount(), before + allocations);
    EXPECT_GT(Counter::sEnters, 100);
    EXPECT_GT(Counter::sExits, 100);
    EXPECT_EQ(allocations, 0u);
}

} // namespace
