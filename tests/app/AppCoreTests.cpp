/*
 * Checks the services that the rest of the program leans on: singletons, proxies, the update list
 * and reused events. Each fixture test starts and ends with a reset world, because these services
 * keep static state that would otherwise leak into the next test. Small local classes record their
 * own calls, and the tests then compare the order and number of those calls. Destroyed objects are
 * given a frame before their absence is checked.
 */
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "services/ProxyManager.h"
#include "services/Singleton.h"
#include "services/UpdateManager.h"
#include "services/events/EventBullet.h"
#include "services/events/EventGameData.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

using namespace tavrine;

namespace {

class Radar : public Singleton<Radar> {
    TAVRINE_TYPE(Radar)
};
// The static reference makes the registration run once, on the first call. The registered name
// carries a prefix, while the singleton's object is called just "Radar".
const TypeInfo& Radar::StaticType() {
    static TypeInfo& t = RegisterClass<Radar, Component>("Tavrine.Test.Radar", &Component::StaticType());
    return t;
}

// Kept outside the proxy because the "destroy" entry has to be readable after the proxy itself is
// gone.
std::vector<std::string> gHooks;

class ScoreProxy : public ProxyBase<ScoreProxy> {
public:
    // Starts as true, so a later false proves that OnInit ran and found nothing registered yet.
    bool reachableInInit = true;
    int ticks = 0;

protected:
    void OnInit() override {
        reachableInInit = Ins() != nullptr;
        gHooks.push_back("init");
    }
    void OnUpdate() override { ++ticks; }
    void OnDestroy() override { gHooks.push_back("destroy"); }
};

class OtherProxy : public ProxyBase<OtherProxy> {};

// Collects error messages for as long as it lives. The sink holds this object's address, so it
// must not be copied or moved, and the end restores the empty sink, not an earlier one, so
// captures do not nest.
struct LogCapture {
    std::vector<std::string> errors;
    LogCapture() {
        Log::SetSink([this](LogLevel l, std::string_view m) {
            if (l == LogLevel::Error) errors.emplace_back(m);
        });
    }
    ~LogCapture() { Log::SetSink({}); }
};

class AppCore : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetWorld();
        // Cleared after the reset, since ending leftover proxies there could still add entries.
        gHooks.clear();
    }
    void TearDown() override { test::ResetWorld(); }
};

TEST_F(AppCore, SingletonFindsThePlacedOneOrMakesOneKeptAcrossLoads) {
    GameObject* placed = GameObject::Create("whatever");
    Radar* r = placed->AddComponent<Radar>();
    EXPECT_EQ(Radar::Instance(), r);
    // Looking the singleton up renamed the object that was placed under another name.
    EXPECT_EQ(placed->name(), "Radar");
    GameObject::Destroy(placed);
    // The destroyed object needs this frame to go; only then does the next lookup have to make a
    // new one.
    test::RunFrame();
    Radar* made = Radar::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->scene(), SceneManager::keptScene());
}

TEST_F(AppCore, SingletonDuplicatesAreAllDestroyedAndAFreshOneMade) {
    Radar* a = GameObject::Create("a")->AddComponent<Radar>();
    Radar* b = GameObject::Create("b")->AddComponent<Radar>();
    LogCapture log;
    Radar* fresh = Radar::Instance();
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0],
              "Class Radar exists multiple times in violation of singleton pattern. Destroying all copies");
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(fresh->gameObject()->name(), "Radar");
    test::RunFrame();
    EXPECT_EQ(SceneManager::FindObjectsOfType<Radar>().size(), 1u);
    EXPECT_EQ(Radar::Instance(), fresh);
}

TEST_F(AppCore, ProxyRegistryLifecycle) {
    ScoreProxy* p = ProxyManager::Subscribe<ScoreProxy>();
    EXPECT_FALSE(p->reachableInInit); // OnInit runs before registration
    EXPECT_EQ(ScoreProxy::Ins(), p);
    {
        // The inner block ends the capture right after the refused call, so exactly one error
        // belongs to it.
        LogCapture log;
        EXPECT_EQ(ProxyManager::Subscribe<ScoreProxy>(), p); // refused, the first stays
        EXPECT_EQ(log.errors.size(), 1u);
    }
    EXPECT_EQ(gHooks, (std::vector<std::string>{"init"}));
    test::RunFrames(3);
    EXPECT_EQ(p->ticks, 3);
    EXPECT_EQ(OtherProxy::Ins(), nullptr);
    ProxyManager::Unsubscribe<OtherProxy>(); // nothing registered: nothing happens
    ProxyManager::Unsubscribe<ScoreProxy>();
    EXPECT_EQ(ScoreProxy::Ins(), nullptr);
    EXPECT_EQ(gHooks, (std::vector<std::string>{"init", "destroy"}));
}

TEST_F(AppCore, ProxyManagerDestroyedEndsEveryProxy) {
    ProxyManager::Subscribe<ScoreProxy>();
    ProxyManager::Subscribe<OtherProxy>();
    GameObject::Destroy(ProxyManager::Instance()->gameObject());
    test::RunFrame();
    // OtherProxy records nothing, so the list holds only the pair from ScoreProxy.
    EXPECT_EQ(gHooks, (std::vector<std::string>{"init", "destroy"}));
    EXPECT_EQ(ScoreProxy::Ins(), nullptr);
}

TEST_F(AppCore, UpdateListSkipsTheEntryAfterOneRemovedDuringTheWalk) {
    struct U : IUpdate {
        int n = 0;
        IUpdate* removeOnTick = nullptr;
        void OnUpdate() override {
            ++n;
            if (removeOnTick) UpdateManager::Remove(removeOnTick);
            // Cleared after use, so the removal happens on one tick only.
            removeOnTick = nullptr;
        }
    };
    U a, b, c;
    UpdateManager::Regist(&a);
    UpdateManager::Regist(&b);
    UpdateManager::Regist(&b); // at most once
    UpdateManager::Regist(&c);
    EXPECT_EQ(UpdateManager::updates().size(), 3u);
    // In slots, a is 0, b is 1 and c is 2. After the removal c stands in slot 1 while the walk
    // goes on to slot 2, which is now past the end.
    b.removeOnTick = &b; // b removes itself: c shifts into its slot and is skipped this walk
    UpdateManager::Tick();
    EXPECT_EQ(a.n, 1);
    EXPECT_EQ(b.n, 1);
    EXPECT_EQ(c.n, 0);
    UpdateManager::Tick();
    EXPECT_EQ(c.n, 1);
    // The list holds plain pointers to these local objects, so they have to leave it before the
    // function returns. b has already removed itself.
    UpdateManager::Remove(&a);
    UpdateManager::Remove(&c);
}

TEST_F(AppCore, EventsReuseOneInstanceAndVirusesIgnoreOthersHits) {
    // These are made-up addresses that serve only for comparison. Nothing in this test may read
    // through them.
    auto* targetA = reinterpret_cast<VirusBase*>(0x10);
    auto* targetB = reinterpret_cast<VirusBase*>(0x20);
    const EventBullet& first = EventBullet::Get(EventBullet::HIT, targetA, 3);
    const EventBullet& second = EventBullet::Get(EventBullet::HIT, targetB, 4);
    // Both names refer to one object, so the second Get has overwritten the first one's values. An
    // event has to be used before the next Get, and a handler that needs its data later must copy
    // it.
    EXPECT_EQ(&first, &second);
    float damageToA = 0;
    auto id = EventBus::Subscribe<EventBullet>([&](const EventBullet& e) {
        if (e.target == targetA) damageToA += e.damage;
    });
    EventBus::Dispatch(EventBullet::Get(EventBullet::HIT, targetB, 5));
    EventBus::Dispatch(EventBullet::Get(EventBullet::HIT, targetA, 2));
    // The hit of 5 was meant for the other target and is filtered out, so only the 2 is added.
    EXPECT_FLOAT_EQ(damageToA, 2);
    EventBus::Unsubscribe<EventBullet>(id);

    EXPECT_EQ(EventGameData::Get(EventGameData::Error, "no coins").errorMsg, "no coins");
    // Leaving the message out gives an empty one, even directly after a Get that set "no coins".
    EXPECT_EQ(EventGameData::Get(EventGameData::DataChange).errorMsg, "");
}

} // namespace
