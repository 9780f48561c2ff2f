/*
 * Sets up a small running battle for a test and takes it apart again. SetUp resets the shared
 * world state, registers types, fills the tables the ship reads, hooks into AircraftServices and
 * the event bus, and only then enters the battle state. Tests place ships and viruses in UI
 * coordinates and step time with the frame driver. They read the results from the crash count and
 * the recorded sounds. Much of this state is static and outlives a fixture object, so TearDown has
 * to undo what SetUp did.
 */
#pragma once

#include "support/TableRows.h"

#include "aircraft/Aircraft.h"
#include "aircraft/AircraftServices.h"
#include "aircraft/AircraftTypes.h"
#include "app/StateManager.h"
#include "app/states/BattleState.h"
#include "app/states/MainState.h"
#include "battle/GameModeManager.h"
#include "battle/buffs/BuffProxy.h"
#include "battle/buffs/BuffTypes.h"
#include "data/records/GlobalData.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameRandom.h"
#include "engine/particles/EffectTypes.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "entities/EntityManager.h"
#include "entities/EntityTypes.h"
#include "entities/viruses/VirusBase.h"
#include "entities/viruses/VirusTypes.h"
#include "services/ProxyManager.h"
#include "services/events/EventAircraft.h"
#include "support/FrameDriver.h"
#include "tables/TableBuff.h"
#include "tables/TableCollection.h"
#include "tables/TableConst.h"
#include "tables/TableCrypto.h"
#include "tables/TableRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace tavrine::test {


// A battle on a 1080 x 1920 field with the built entity templates, the constants the gun is tuned
// with, a running level clock and a buff proxy. Sounds are recorded by name.
class BattleFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    void SetUp() override {
        ResetWorld();
        TweenManager::Reset();
        // A fixed seed gives each test the same random sequence, whatever ran before it.
        GameRandom::Seed(7);
        Resources::SetRoot(TAVRINE_TEST_ASSETS);
        UISpace::SetScreenSize(1080, 1920);
        UISystem::RegisterTypes();
        RegisterEntityTypes();
        RegisterVirusTypes();
        RegisterBuffTypes();
        RegisterEffectTypes();
        RegisterAircraftTypes();
        // The sizes in virusSize are counted from 1, so the default size 5 of MakeVirus takes the
        // last entry, 1.1.
        SetRows<TableConst>({{{"id", "default"},
                              {"noTouchSlowDown", 0.2},
                              {"bulletHDist", 34.0},
                              {"bulletVDist", 100.0},
                              {"maxFireSpeed", 75.0},
                              {"reviveInvincibleCD", 3.0},
                              {"coinSfxInterval", 0.5},
                              {"aircraftHomePosY", 820.0},
                              {"aircraftHomeScale", 1.5},
                              {"aircraftHomeAnimaDist", 24.0},
                              {"hitVirusSlowdown", 0.85},
                              {"hitVirusSlowdownCD", 0.15},
                              {"virusSize", {0.5, 0.65, 0.8, 0.95, 1.1}}}});
        // Buff 2 doubles the gun's damage (3 becomes 6) and buff 10 halves the movement ratio.
        // Their types 1 and 2 tell a good buff from a bad one.
        SetRows<TableBuff>({{{"id", 2},
                             {"nameID", "BUFF_2"},
                             {"type", 1},
                             {"icon", "buff_fire_power"},
                             {"effect", "fire_power"},
                             {"effectDuration", 10.0},
                             {"param1", 2.0}},
                            {{"id", 10},
                             {"nameID", "BUFF_10"},
                             {"type", 2},
                             {"icon", "buff_move_limitation"},
                             {"effect", "move_limitation"},
                             {"effectDuration", 10.0},
                             {"param1", 0.5}}});

        AircraftServices::ResetForTests();
        // The services keep a pointer to this fixture's member, so a test can change `figures`
        // after SetUp. It is set after ResetForTests so that the reset cannot undo it.
        AircraftServices::figuresOverride = &figures;
        AircraftServices::soundSpy = [](std::string_view name) { sounds.emplace_back(name); };
        sounds.clear();
        // The callback captures `this`, so the subscription must end before the fixture is
        // destroyed.
        mCrashSub = EventBus::Subscribe<EventAircraft>([this](const EventAircraft& e) {
            if (e.action == EventAircraft::Crash) ++crashes;
        });

        StateManager::Instance()->SetState(std::make_shared<BattleState>());
        // A bare mode in place of the level the battle state begins: the clock runs, no waves come.
        GameModeManager::InitMode<GameMode>();
        GameModeManager::Begin();
        buffs = ProxyManager::GetProxy<BuffProxy>();
        // Subscribes a proxy only if entering the battle has not left one in place.
        if (!buffs) buffs = ProxyManager::Subscribe<BuffProxy>();
        GlobalData::isBattleTouchOn = true; // a finger on the screen: the world runs at full speed
    }

    // The crash subscription goes first, so nothing in the later clean-up can reach the counter.
    void TearDown() override {
        EventBus::Unsubscribe<EventAircraft>(mCrashSub);
        // A test may have left the battle, and its proxy with it, so this asks again instead of
        // using `buffs`.
        if (ProxyManager::GetProxy<BuffProxy>()) ProxyManager::Unsubscribe<BuffProxy>();
        EntityManager::Clear();
        AircraftServices::ResetForTests();
        GlobalData::isBattleTouchOn = false;
        ResetWorld();
        TweenManager::Reset();
        for (const auto& e : TableRegistry::All())
            e.resetForTests();
    }

    // The ship from its pool, reset, at `ui`.
    Aircraft* MakeShip(Vector2 ui = {540, 300}) {
        // ASSERT macros need a void function, so a failed creation is recorded with EXPECT and the
        // caller gets null to check.
        Aircraft* ship = Aircraft::Create();
        EXPECT_NE(ship, nullptr);
        if (!ship) return nullptr;
        ship->Reset();
        // Placed after Reset, so the ship ends at `ui` wherever Reset leaves it.
        ship->rectTransform().SetPosition(UISpace::UIToWorld(ui));
        return ship;
    }

    // A still virus of the plain kind from its pool, at `ui`.
    VirusBase* MakeVirus(Vector2 ui, float hp = 1000, int size = 5) {
        // The cast gives null both for a failed creation and for an entity of another class, so
        // one check covers both.
        auto* v = dynamic_cast<VirusBase*>(EntityManager::Create("Tavrine.VirusTriangle"));
        EXPECT_NE(v, nullptr);
        if (v) v->Reset(0, hp, size, 0, ui, {0, 0}, {0, hp}, true);
        return v;
    }

    AircraftServices::Figures figures{};
    BuffProxy* buffs = nullptr;
    int crashes = 0;
    // Static so that the sound spy can write to it without a capture. It therefore survives from
    // test to test, and SetUp empties it.
    static inline std::vector<std::string> sounds;

private:
    EventBus::SubscriptionId mCrashSub = 0;
};

} // namespace tavrine::test
