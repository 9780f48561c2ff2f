#include "AircraftTestSupport.h"
#include "aircraft/AircraftFire.h"
#include "aircraft/bot/BattleBot.h"
#include "aircraft/bot/ThreatMap.h"
#include "data/records/GlobalData.h"

#include <cmath>

using namespace tavrine;
using namespace tavrine::test;

namespace {

const Vector2 kField{1080, 1920};

ThreatMap::Thing Virus(Vector2 p, Vector2 v, float r = 100) {
    return {ThreatMap::Kind::Virus, p, v, r, 1};
}

TEST(ThreatMapChoice, StepsOutOfAFallingVirusAndGoesUnderTheViruses) {
    ThreatMap map;
    const Vector2 ship{540, 230};
    // Falling straight onto the ship, half a second away.
    map.Add(Virus({540, 520}, {0, -600}));
    const Vector2 dodge = map.Choose(ship, kField, ship);
    EXPECT_GT(std::fabs(dodge.x - 540), 100 + 60 + 45) << "clear of the virus's path";
    EXPECT_LT(map.DangerAt(dodge, 0.5f), 1000);

    // Nothing falls near; the only virus drifts high on the left: get under it.
    map.Clear();
    map.Add(Virus({250, 1500}, {0, -50}));
    const Vector2 hunt = map.Choose(ship, kField, ship);
    EXPECT_NEAR(hunt.x, 250, 100);
}

TEST(ThreatMapChoice, TakesGoodBuffsAndStaysClearOfBadOnes) {
    ThreatMap map;
    const Vector2 ship{540, 230};
    map.Add({ThreatMap::Kind::GoodBuff, {800, 300}, {0, 0}, 30, 1});
    EXPECT_LT(Vector2::Distance(map.Choose(ship, kField, ship), {800, 300}), 60);

    map.Clear();
    map.Add({ThreatMap::Kind::BadBuff, {540, 260}, {0, 0}, 30, 1});
    const Vector2 away = map.Choose(ship, kField, ship);
    EXPECT_GT(Vector2::Distance(away, {540, 260}), 30 + 60);
}

class Bot : public BattleFixture {
protected:
    void TearDown() override {
        BattleBot::enabled = false;
        BattleFixture::TearDown();
    }
};

TEST_F(Bot, HoldsTheFingerFiresAndDodgesThroughTheShipsOwnInput) {
    BattleBot* bot = BattleBot::Install();
    ASSERT_NE(bot, nullptr);
    Aircraft* ship = MakeShip({540, 230});
    RunFrame(kDt);
    EXPECT_FALSE(BattleBot::isHolding()) << "off until switched on";
    EXPECT_FALSE(ship->firement->IsFiring());

    BattleBot::enabled = true;
    VirusBase* v = MakeVirus({540, 700});
    v->direction = {0, -1};
    v->speed = 400;
    RunFrames(3, kDt);
    EXPECT_TRUE(BattleBot::isHolding());
    EXPECT_TRUE(GlobalData::isBattleTouchOn);
    EXPECT_TRUE(ship->firement->IsFiring());
    RunFrames(60, kDt);
    EXPECT_EQ(crashes, 0) << "stepped aside of the falling virus";
    EXPECT_GT(std::fabs(ship->uiPosition().x - v->uiPosition().x), 100);

    // A frozen battle silences the gun; the bot presses again once it runs.
    GameModeManager::Pause();
    RunFrames(2, kDt);
    EXPECT_FALSE(GlobalData::isBattleTouchOn);
    GameModeManager::Resume();
    RunFrames(2, kDt);
    EXPECT_TRUE(ship->firement->IsFiring());
}

} // namespace

namespace {

// Viruses that cannot be shot down drift, bounce and wrap round the field for a minute of play; the
// bot has to keep out of their way by steering alone.
TEST_F(Bot, KeepsTheShipAliveAmongWanderingViruses) {
    BattleBot::Install();
    BattleBot::enabled = true;
    Aircraft* ship = MakeShip({540, 300});
    for (int i = 0; i < 8; ++i) {
        VirusBase* v = MakeVirus({GameRandom::Range(150.0f, 930.0f), GameRandom::Range(900.0f, 1900.0f)},
                                 1e9f, GameRandom::Range(2, 5));
        const float a = GameRandom::Range(-35.0f, 35.0f) * math::Deg2Rad;
        v->direction = {std::sin(a), -std::cos(a)};
        v->speed = GameRandom::Range(250.0f, 450.0f);
    }
    RunFrames(60 * 60, kDt);
    EXPECT_LE(crashes, 1);
    EXPECT_TRUE(ship->firement->IsFiring());
}

} // namespace
