/*
 * Runs battles frame by frame and checks when a level is won, lost or revived, and what its kills
 * pay and count. Level collects the actions of the procedure events in the order they arrive, and
 * the tests count them to learn what the mode announced. LevelRules builds on it with tables of
 * its own, from which the expected coins and bursts are worked out, and a second subscription for
 * coin bursts. Tables are set before the mode begins; after that the tests run frames or dispatch
 * crash and hit events by hand.
 */
#include "BattleFixture.h"

#include "battle/GameModeManager.h"
#include "battle/LevelMode.h"
#include "data/GameClock.h"
#include "data/records/GlobalData.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameRandom.h"
#include "services/events/EventAircraft.h"
#include "services/events/EventBattle.h"
#include "services/events/EventBullet.h"
#include "services/events/EventGameProcedure.h"
#include "services/events/EventVirus.h"
#include "tables/TableBuffKillGen.h"
#include "tables/TableCoinValue.h"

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
        // The handler captures this, so it has to go before the fixture object is destroyed.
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
        // The condition is tested before each frame, so one that already holds runs none. At the
        // limit (2000 x 0.1 = 200 s of battle) the loop ends without a failure, so a caller that
        // depends on the condition has to check it afterwards.
        for (int i = 0; i < limit && !done(); ++i)
            test::RunFrame(0.1);
    }
    // Recycles the viruses without a hit, so none of them counts as a kill. Kill relies on this to
    // sweep up split pieces without changing the figures under test.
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
    // Both halves are needed: isSpawnOver was already true for the first wave and alone could end
    // the loop before the final wave has come.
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
        // The three viruses added at frame 20 stay for ten frames before this sweep, so the check
        // on progress sees both a field that suddenly grows and one that suddenly empties.
        if (i == 30) KillAll();
    }
    EXPECT_EQ(Count(EventGameProcedure::BossWave), 1);
}

TEST_F(Level, ACrashOffersTheAdvertRevivalOnceThenLoses) {
    LevelMode* mode = Begin();
    test::RunFrames(3, 0.1);
    EXPECT_EQ(D::I()->adReviveCount, 1);
    // Dispatch runs its handlers before it returns, so the results are checked with no frame in
    // between.
    EventBus::Dispatch(EventAircraft::Get(EventAircraft::Crash));
    EXPECT_EQ(D::I()->adReviveCount, 0);
    EXPECT_FALSE(mode->isRunning);                                // paused behind the offer
    EventBus::Dispatch(EventAircraft::Get(EventAircraft::Crash)); // ignored while paused
    EXPECT_EQ(Count(EventGameProcedure::GameEndLose), 0);
    // The revival sets the mode running again, which makes the next crash count. By then
    // adReviveCount is 0, so that crash ends the battle.
    mode->DoRevive();
    EXPECT_TRUE(mode->isRunning);
    EventBus::Dispatch(EventAircraft::Get(EventAircraft::Crash));
    EXPECT_EQ(Count(EventGameProcedure::GameEndLose), 1);
    EXPECT_FALSE(D::I()->gameEndWin);
}

// The level's own rules for the player's figures: what beginning costs and offers, what a kill pays
// and counts. Kills are real: a bullet hit for the virus's hit points.
class LevelRules : public Level {
protected:
    void SetUp() override {
        Level::SetUp();
        // A fixed seed gives the random draws the same sequence on each run.
        GameRandom::Seed(11);
        auto c = Constants(2, "");
        c[0]["energyBattleCost"] = 3;
        c[0]["coinValue"] = {2, 5, 11};
        // The burst rule compares a draw with these: size 2 always bursts, sizes 1 and 3 never.
        c[0]["coinAddProb"] = {1.0, 0.0, 1.0};
        SetRows<TableConst>(c);
        SetRows<TableVirus>(
            TableJson::array({{{"id", 2}, {"type", "VirusAttach"}}, {{"id", 5}, {"type", "VirusAttach"}}}));
        SetRows<TableCoinValue>(TableJson::array(
            {{{"id", 1}, {"value", 1.5}, {"upcost", 1.0}}, {{"id", 2}, {"value", 4.0}, {"upcost", 1.0}}}));
        // Kills never drop a buff here, so the kill count only grows.
        SetRows<TableBuffKillGen>(TableJson::array({{{"id", 1},
                                                     {"gameLevel", {{"min", 1}, {"max", 99}}},
                                                     {"streak", 0},
                                                     {"buffTypePriority", {{"1", 1.0}}},
                                                     {"probability", 0.0},
                                                     {"vipBuffTypePriority", {{"1", 1.0}}},
                                                     {"vipProbability", 0.0}}}));
        D::I()->SetTutorial(100); // past the buff tutorials
        mCoinSub = EventBus::Subscribe<EventBattle>([this](const EventBattle& e) {
            if (e.action == EventBattle::GET_COIN) bursts.push_back(e.count);
        });
    }
    void TearDown() override {
        // Taken off before the base teardown, while the bursts list that the handler writes to
        // still exists.
        EventBus::Unsubscribe<EventBattle>(mCoinSub);
        Level::TearDown();
    }
    static GameLocalData& local() { return D::I()->localData(); }
    // A stamp one minute old makes the player a VIP, and 0 makes him an ordinary one.
    static void SetVip(bool vip) {
        local().lastVipTicks = vip ? GameClock::NowTicks() - 60 * GameClock::kTicksPerSecond : 0;
    }
    // One virus of `size` on an otherwise empty field, shot dead; its pieces are cleared after.
    static void Kill(int size, int id = 2) {
        KillAll();
        // An ASSERT leaves only this function, not the test that called it, and compiles only
        // because Kill returns void. A failed spawn is therefore reported here while the calling
        // test goes on.
        ASSERT_TRUE(BattleWorld::SpawnVirus("Tavrine.VirusAttach", id, 5, size, 0, {540, 1200}, {0, -1},
                                            {0, 20}, true));
        // The list is taken before the hit, because the death can add split pieces. With the field
        // swept first, its one entry is the virus just spawned.
        auto alive = EntityManager::GetAll<VirusBase>();
        ASSERT_EQ(alive.size(), 1u);
        int deaths = 0;
        auto sub = EventBus::Subscribe<EventVirus>(
            [&](const EventVirus& e) { deaths += e.action == EventVirus::DEAD; });
        EventBus::Dispatch(EventBullet::Get(EventBullet::HIT, alive[0], 1e6f));
        // The handler refers to the local deaths, so it is removed before the next ASSERT, which
        // may return early and end that variable's life.
        EventBus::Unsubscribe<EventVirus>(sub);
        ASSERT_EQ(deaths, 1);
        KillAll();
    }

    std::vector<int> bursts;
    EventBus::SubscriptionId mCoinSub = 0;
};

enum class Offer { Advert, Diamond, Lost };
// Googletest finds this function by its name and signature and uses it to print the lists when a
// comparison fails, so the message shows words instead of raw values.
void PrintTo(Offer o, std::ostream* os) {
    *os << (o == Offer::Advert ? "advert" : o == Offer::Diamond ? "diamond" : "lost");
}

TEST_F(LevelRules, BeginningSpendsTheBattleEnergyAndSetsTheRevivalsByAdvertsAndVip) {
    struct Case {
        const char* player;
        bool noAd, vip;
        std::vector<Offer> crashes; // what each crash of the run leads to
    } cases[] = {
        {"adverts on", false, false, {Offer::Advert, Offer::Lost}},
        {"adverts off", true, false, {Offer::Lost}},
        {"VIP with adverts", false, true, {Offer::Advert, Offer::Diamond, Offer::Lost}},
        {"VIP without adverts", true, true, {Offer::Diamond, Offer::Lost}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        local().noAd = c.noAd;
        SetVip(c.vip);
        // Set afresh for each player, since the battle before it has spent some: 10 - 3 leaves the
        // 7 expected below.
        local().energy = 10;
        // Without this the GameEndLose of the previous player would still be counted, and the
        // first crash of the next one would be taken for a loss.
        events.clear();
        LevelMode* mode = Begin();
        EXPECT_EQ(Count(EventGameProcedure::GameBegin), 1);
        EXPECT_EQ(D::I()->energy(), 7);
        EXPECT_EQ(GameLocalData::Load().energy, 7) << "the cost is saved at once";
        std::vector<Offer> seen;
        // Stops at the first loss or after four crashes. The longest expected run has three
        // entries, so a mode that keeps offering revivals ends in a mismatch below and not in an
        // endless loop.
        while (seen.size() < 4 && (seen.empty() || seen.back() != Offer::Lost)) {
            EventBus::Dispatch(EventAircraft::Get(EventAircraft::Crash));
            // The loss is looked for first, because isDiamondRevive only tells the two offers
            // apart and has no value for a lost battle.
            if (Count(EventGameProcedure::GameEndLose) > 0) {
                seen.push_back(Offer::Lost);
                continue;
            }
            EXPECT_FALSE(mode->isRunning) << "paused behind the offer";
            seen.push_back(BattleWorld::isDiamondRevive ? Offer::Diamond : Offer::Advert);
            // A crash is ignored while the offer is open, so each round has to revive before the
            // next one can crash again. For the VIP with adverts the rounds give advert, diamond,
            // lost.
            mode->DoRevive();
        }
        EXPECT_EQ(seen, c.crashes);
    }
}

TEST_F(LevelRules, KillCoinsFollowTheSizeTheCoinValueAndTheVipMultiplier) {
    // coinValue[size - 1] x the level's factor 0.5 x VIP 3 or 1 x the coin value of the player's level.
    struct Case {
        int size;
        bool vip;
        int coinValueLevel;
        float coins;
    } cases[] = {
        {1, false, 1, 2 * 0.5f * 1.5f},  {3, false, 2, 11 * 0.5f * 4},   {2, true, 1, 5 * 0.5f * 3 * 1.5f},
        {3, true, 2, 11 * 0.5f * 3 * 4}, {1, true, 2, 2 * 0.5f * 3 * 4},
    };
    LevelMode* mode = Begin();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "size " << c.size << (c.vip ? " VIP" : "") << " coin level " << c.coinValueLevel);
        // Both figures change while the same level is running, so the expected coins hold only if
        // they are read at the time of the kill. Size 2 as a VIP at coin level 1 pays 5 x 0.5 x 3
        // x 1.5 = 11.25.
        SetVip(c.vip);
        local().coinValueLevel = c.coinValueLevel;
        // The mode's coins add up over all the cases, so each one is measured as a difference.
        const float before = mode->getCoin();
        Kill(c.size);
        EXPECT_FLOAT_EQ(mode->getCoin() - before, c.coins);
    }
}

TEST_F(LevelRules, CoinBurstsFollowTheProbabilityOfTheSizeAndCarryUpToFifteenCoins) {
    // Each kill adds a tenth of its size to the burst; a burst flies the ceiling of it, 1 to 15.
    struct Step {
        int size, kills;
        std::vector<int> bursts; // GET_COIN counts these kills raise
    } steps[] = {
        {1, 3, {}},   // probability 1: the draw is never above it
        {3, 4, {}},   // 0.3 + 1.2 kept
        {2, 1, {2}},  // probability 0: always; 1.7 rounds up to 2
        {2, 1, {1}},  // the burst started again at 0
        {3, 60, {}},  // 18 kept
        {2, 1, {15}}, // 18.2 is clamped
        {2, 2, {1, 1}},
    };
    Begin();
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.kills << " kills of size " << s.size);
        // Only the record of bursts is cleared. The coins kept by the level carry over, so the
        // steps depend on their order: 3 x 0.1 + 4 x 0.3 + 0.2 = 1.7 makes the first burst 2.
        bursts.clear();
        for (int i = 0; i < s.kills; ++i)
            Kill(s.size);
        EXPECT_EQ(bursts, s.bursts);
    }
}

TEST_F(LevelRules, EachKillCountsForTheBookAndTheBuffDrop) {
    DataProxy* d = D::I();
    Begin();
    EXPECT_EQ(d->BookGetCollectCount(2), -1) << "never met";
    EXPECT_EQ(d->kills4Buff, 0);
    Kill(1);
    EXPECT_TRUE(d->BookIsUnlock(2));
    EXPECT_EQ(d->BookGetCollectCount(2), 1);
    Kill(3, 5);
    Kill(2);
    EXPECT_EQ(d->BookGetCollectCount(2), 2);
    EXPECT_EQ(d->BookGetCollectCount(5), 1) << "each virus kind has its own count";
    EXPECT_EQ(d->kills4Buff, 3);
    // A lost battle is used here, so the book has to be kept without a win. Load then reads the
    // stored copy, not the one in memory that the checks above used.
    GameModeManager::End(false);
    EXPECT_EQ(BookData::Load().Get(2), 2) << "the book is saved when the battle ends";
}

} // namespace
