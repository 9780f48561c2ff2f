#include "BattleFixture.h"

#include "app/events/EventAircraft.h"
#include "app/events/EventGameProcedure.h"
#include "battle/GameModeManager.h"
#include "battle/LevelMode.h"
#include "data/records/GlobalData.h"
#include "engine/core/EventBus.h"

using namespace tavrine;
using tavrine::test::SetRows;
using tavrine::test::TableJson;

namespace {

class Level : public test::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        GlobalData::isBattleTouchOn = true; // full speed: the finger is down
        mSub = EventBus::Subscribe<EventGameProcedure>(
            [this](const EventGameProcedure& e) { events.push_back(e.action); });
    }
    void TearDown() override {
        EventBus::Unsubscribe<EventGameProcedure>(mSub);
        GlobalData::isBattleTouchOn = false;
        BattleFixture::TearDown();
    }
    LevelMode* Begin() {
        auto* mode = GameModeManager::InitMode<LevelMode>();
        GameModeManager::Begin();
        return mode;
    }
    // Frames until `done` holds (at most `limit`).
    template <class F> void RunUntil(F done, int limit = 2000) {
        for (int i = 0; i < limit && !done(); ++i)
            test::RunFrame(0.1);
    }
    static void KillAll() {
        for (VirusBase* v : EntityManager::GetAll<VirusBase>())
            EntityManager::Recycle(v);
    }
    int Count(EventGameProcedure::Action a) const {
        return static_cast<int>(std::count(events.begin(), events.end(), a));
    }

    std::vector<EventGameProcedure::Action> events;
    EventBus::SubscriptionId mSub = 0;
};

TEST_F(Level, WinsOnlyWhenTheFinalWaveHasSpawnedAndTheFieldIsEmpty) {
    LevelMode* mode = Begin();
    ASSERT_EQ(Count(EventGameProcedure::GameBegin), 1);
    RunUntil([&] { return mode->waveModule().isSpawnOver(); });
    KillAll(); // an empty field during the first wave is no win
    test::RunFrames(2, 0.1);
    EXPECT_TRUE(mode->isRunning);
    RunUntil([&] { return mode->waveModule().isFinalWave() && mode->waveModule().isSpawnOver(); });
    ASSERT_TRUE(mode->waveModule().isFinalWave());
    EXPECT_EQ(Count(EventGameProcedure::GameEndWin), 0); // viruses still alive
    KillAll();
    test::RunFrames(2, 0.1);
    EXPECT_FALSE(mode->isRunning);
    EXPECT_EQ(Count(EventGameProcedure::GameEndWin), 1);
    EXPECT_TRUE(D::I()->gameEndWin);
}

TEST_F(Level, BossWaveIsAnnouncedOnceAndProgressNeverFalls) {
    auto waves = TableJson::array({Wave(1, 1, 4, false), Wave(2, 4, 1, false)});
    waves[1]["bossWave"] = true;
    SetRows<TableGameWave>(waves);
    SetRows<TableGameLevel>(TableJson::array({{{"id", 1},
                                               {"waveID", {1, 2}},
                                               {"spawnIntervalFactor", 1.0},
                                               {"spawnCountFactor", 1.0},
                                               {"virusSpeedFactor", 1.0},
                                               {"virusHpFactor", 1.0},
                                               {"hpRange", {{"min", 0}, {"max", 20}}},
                                               {"firePowerLimitation", 1000.0}}}));
    LevelMode* mode = Begin();
    float last = 0;
    for (int i = 0; i < 400 && mode->isRunning; ++i) {
        test::RunFrame(0.1);
        EXPECT_GE(mode->progress(), last);
        last = mode->progress();
        // Split pieces pull the raw value down by half a virus each; the bar must not follow.
        if (i == 20)
            for (int k = 0; k < 3; ++k)
                BattleWorld::SpawnVirus("Tavrine.VirusAttach", 2, 5, 1, 100, {500, 900}, {0, -1}, {0, 20},
                                        false);
        if (i == 30) KillAll();
    }
    EXPECT_EQ(Count(EventGameProcedure::BossWave), 1);
}

TEST_F(Level, ACrashOffersTheAdvertRevivalOnceThenLoses) {
    LevelMode* mode = Begin();
    test::RunFrames(3, 0.1);
    EXPECT_EQ(D::I()->adReviveCount, 1);
    EventBus::Dispatch(EventAircraft::Get(EventAircraft::Crash));
    EXPECT_EQ(D::I()->adReviveCount, 0);
    EXPECT_FALSE(mode->isRunning);                                // paused behind the offer
    EventBus::Dispatch(EventAircraft::Get(EventAircraft::Crash)); // ignored while paused
    EXPECT_EQ(Count(EventGameProcedure::GameEndLose), 0);
    mode->DoRevive();
    EXPECT_TRUE(mode->isRunning);
    EventBus::Dispatch(EventAircraft::Get(EventAircraft::Crash));
    EXPECT_EQ(Count(EventGameProcedure::GameEndLose), 1);
    EXPECT_FALSE(D::I()->gameEndWin);
}

} // namespace
