#include "AircraftTestSupport.h"
#include "aircraft/Coin.h"

#include <algorithm>

using namespace tavrine;
using namespace tavrine::test;

namespace {

using Coins = BattleFixture;

TEST_F(Coins, BurstSizesAndTheFlightToTheCounter) {
    struct Case {
        int asked, launched;
    };
    for (Case c : {Case{-3, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{15, 15}, Case{40, 15}}) {
        EntityManager::Clear();
        EXPECT_EQ(Coin::CreateGroup({540, 900}, {63, 1865}, c.asked), c.launched) << c.asked;
        EXPECT_EQ(EntityManager::Count<Coin>(), c.launched) << c.asked;
    }
    EXPECT_NEAR(Coin::FlightTime({0, 0}, {600, 0}), 0.9f, 1e-6);

    // Every coin bulges out on the 210 x 300 ellipse, then lands on the counter and goes back.
    EntityManager::Clear();
    Coin::CreateGroup({540, 900}, {63, 1865}, 15);
    RunFrame(kDt);
    std::vector<Coin*> coins;
    EntityManager::GetAll<Coin>(coins);
    RunFrames(static_cast<int>(2.5 / kDt), kDt);
    EXPECT_EQ(EntityManager::Count<Coin>(), 0);
    for (Coin* c : coins)
        EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(Coins, ManyLandingsWithinTheIntervalSoundOnce) {
    Time::Advance(1000); // the rate limiter keeps its records across tests; start well after them
    // Twenty coins launched from the counter itself land together.
    for (int i = 0; i < 20; ++i) {
        Coin* c = Coin::Create();
        ASSERT_NE(c, nullptr);
        c->Reset({63, 1865}, {63, 1865}, {0, 0});
    }
    RunFrames(5, kDt);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "coin"), 1);
    RunFrames(40, kDt); // past the 0.5 s interval
    Coin::PlaySound();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "coin"), 2);
}

} // namespace
