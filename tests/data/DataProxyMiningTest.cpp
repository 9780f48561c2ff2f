/*
 * Checks how planets produce resources and how these reach the hut and become coins, diamonds or
 * other goods. Output first waits in a planet's sources, and a carrier moves it to the hut, while
 * time spent away is paid into the hut directly. The fixture replaces the planet tables with rows
 * whose sources and efficiencies match by position. Tests set ids, values and stocks straight in
 * PlantData, then compare the hut, the summary and the saved record.
 */
#include "DataProxyFixture.h"

#include "tables/TablePlantSource.h"

namespace tavrine::test {
namespace {

class DataMining : public ProxyTest {
protected:
    // The base class has already loaded the records against its own planet rows, so PlantData is
    // reloaded after the new ones are set. Planet 1 then mines at 1.5, which gives 1.5 x 2 = 3 ore
    // and 1.5 x 0.5 = 0.75 gems a second.
    void SetUp() override {
        ProxyTest::SetUp();
        SetRows<TablePlant>(
            {{{"id", 1}, {"sources", {11, 12}}, {"efficiency", {2.0, 0.5}}, {"unlockPrice", 100}},
             {{"id", 2}, {"sources", {11, 12, 13}}, {"efficiency", {1.0, 1.0, 1.0}}},
             {{"id", 3}, {"sources", {13}}, {"efficiency", {4.0}}}});
        // Row 20 is made from others: one run of 10 takes two of 11 and one of 12, matched by
        // position.
        SetRows<TablePlantSource>({{{"id", 11}, {"value", 3}, {"icon", "ore"}},
                                   {{"id", 12}, {"value", 5}, {"icon", "gem"}},
                                   {{"id", 13}, {"value", 0}, {"icon", "ice"}},
                                   {{"id", 20},
                                    {"value", 50},
                                    {"composite", 10},
                                    {"compositeTargets", {11, 12}},
                                    {"compositeCount", {2, 1}}}});
        PlantData::Reload();
        plants().levelDatas.at(1).values[0] = 1.5f;
    }
    PlantData& plants() { return PlantData::Instance(); }
};

TEST_F(DataMining, UnlockedPlanetsMineLiveAndWhileAway) {
    EXPECT_FALSE(proxy->TryUnlockPlant(1)) << "100 coins needed";
    local().coin = 100;
    EXPECT_TRUE(proxy->TryUnlockPlant(1));
    EXPECT_EQ(local().coin, 0);
    EXPECT_TRUE(proxy->IsUnlockPlant(1));
    // The size is checked first because the next line reads the event before the last.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].action, EventGameData::DataChange)
        << "DataChange before PlantUnlocked";
    EXPECT_EQ(events.back().action, EventGameData::PlantUnlocked);
    // Asking again for an owned planet succeeds with no coins left and adds no second entry.
    EXPECT_TRUE(proxy->TryUnlockPlant(1));
    EXPECT_EQ(PlantData::Load().ids, (std::vector<int32_t>{1})) << "bought once";

    proxy->AddPlantSource(1);
    EXPECT_EQ(plants().levelDatas.at(1).sources, (std::vector<float>{3.0f, 0.75f}));
    EXPECT_EQ(plants().levelDatas.at(3).sources, (std::vector<float>{0.0f})) << "locked planets do not mine";
    EXPECT_TRUE(Published(EventGameData::Mining));

    std::map<std::string, int32_t> summary;
    DataServices::showIdleSummary = [&](const auto& gains) { summary = gains; };
    proxy->UpdatePlantLeaveTime();
    // Only whole seconds count: 3 x 600 = 1800 ore, where 600.9 s would have given 1802.
    GameClock::AdvanceSeconds(600.9);
    proxy->CheckPlantFresh();
    EXPECT_EQ(proxy->GetHutCount(11), 1800);
    EXPECT_EQ(proxy->GetHutCount(12), 450);
    EXPECT_EQ(proxy->GetHutCount(13), 0) << "a planet not bought yields nothing while away";
    EXPECT_EQ(summary, (std::map<std::string, int32_t>{{"gem", 450}, {"ore", 1800}}));
    // Time away pays straight into the hut, so what waits on the planet for a carrier is left
    // alone.
    EXPECT_EQ(plants().levelDatas.at(1).sources[0], 3.0f) << "the waiting amounts stay";
    EXPECT_EQ(PlantData::Load().carges.at(11), 1800);
}

TEST_F(DataMining, AwayYieldBelowOneUnitIsDroppedAndShowsNoSummary) {
    plants().ids = {1};
    plants().levelDatas.at(1).values[0] = 0.1f;
    bool shown = false;
    DataServices::showIdleSummary = [&](const auto&) { shown = true; };
    proxy->UpdatePlantLeaveTime();
    GameClock::AdvanceSeconds(4); // 0.8 and 0.2 units
    proxy->CheckPlantFresh();
    EXPECT_FALSE(shown);
    EXPECT_EQ(proxy->GetHutCount(11), 0);
}

// Planet 1 alone would give 2000000000 ore, so its share is cut to the cap before planet 2 adds
// 1000000000. The sum no longer fits 32 bits and must be limited again before it becomes an
// integer. Gems stay below the cap: 500000000 + 1000000000.
TEST_F(DataMining, AwaySummaryAddsPlanetsAndStopsAtTheHutCap) {
    // Planets 1 and 2 both mine ore and gems; 1000 s at a million a second each.
    plants().ids = {1, 2};
    plants().levelDatas.at(1).values[0] = 1e6f;
    plants().levelDatas.at(2).values[0] = 1e6f;
    std::map<std::string, int32_t> summary;
    DataServices::showIdleSummary = [&](const auto& gains) { summary = gains; };
    proxy->UpdatePlantLeaveTime();
    GameClock::AdvanceSeconds(1000);
    proxy->CheckPlantFresh();
    const int32_t cap = static_cast<int32_t>(DataProxy::kMiningCap);
    EXPECT_EQ(summary, (std::map<std::string, int32_t>{{"gem", 1500000000}, {"ice", 1000000000}, {"ore", cap}}))
        << "ore: 1717986944 + 1000000000 passes 2^31";
    EXPECT_EQ(proxy->GetHutCount(11), DataProxy::kMiningCap);
    EXPECT_EQ(proxy->GetHutCount(12), 1500000000.0f);
}

// The carrier holds 5 units. It takes the 4 whole units of source 13 first, then 1 of source 12,
// and is full before it reaches source 11. Fractions stay behind, so 4.9 leaves 0.9.
TEST_F(DataMining, ACarrierTakesWholeUnitsFromTheLastSourceFirst) {
    LevelData& d = plants().levelDatas.at(2);
    d.values[2] = 5;
    d.sources = {3.7f, 2.2f, 4.9f};
    auto load = proxy->RemovePlantSource(2);
    EXPECT_EQ(load, (std::map<int32_t, int32_t>{{12, 1}, {13, 4}}));
    EXPECT_FLOAT_EQ(d.sources[0], 3.7f);
    EXPECT_FLOAT_EQ(d.sources[1], 1.2f);
    EXPECT_FLOAT_EQ(d.sources[2], 0.9f);
    proxy->CollectPlantSource(load);
    EXPECT_EQ(proxy->GetHutCount(13), 4);
    EXPECT_TRUE(Published(EventGameData::MiningCollect));
}

TEST_F(DataMining, HutLimitsDiamondsSalesAndSynthesis) {
    // Adding 100 would pass the cap, so the hut stops at 1717986944.
    plants().carges[11] = 1717986900;
    proxy->AddHutCount(11, 100);
    EXPECT_EQ(proxy->GetHutCount(11), 1717986944.0f);

    // Diamonds added to the hut also go to the player's balance. Selling them, or selling zero
    // units, must change nothing.
    proxy->AddHutCount(DataProxy::kDiamondResource, 3);
    EXPECT_EQ(local().diamond, 3);
    EXPECT_EQ(proxy->GetHutCount(DataProxy::kDiamondResource), 3);
    proxy->SellHutSource(DataProxy::kDiamondResource, 1);
    proxy->SellHutSource(12, 0);
    EXPECT_EQ(local().diamond, 3);
    EXPECT_EQ(local().coin, 0);

    plants().carges = {{11, 4}, {12, 2}};
    // Two gems are held and each sells for 5, so asking for nine pays 10 coins.
    proxy->SellHutSource(12, 9); // more than held: only what is there
    EXPECT_EQ(local().coin, 10);
    EXPECT_EQ(proxy->GetHutCount(12), 0);

    plants().carges = {{11, 4}, {12, 2}};
    int runs = 0;
    // Each run uses two of 11 and one of 12, so stocks of 4 and 2 last for exactly two runs.
    while (proxy->CheckSynthesisContinue(20)) {
        proxy->CollectPlantSource(20);
        ++runs;
    }
    EXPECT_EQ(runs, 2) << "ingredients for exactly two";
    EXPECT_EQ(proxy->GetHutCount(20), 2);
    EXPECT_EQ(proxy->GetHutCount(11), 0);
    // The call checks the stock itself, so a run started without the check above cannot make goods
    // from nothing or drive a stock below zero.
    proxy->CollectPlantSource(20); // the stock went meanwhile: nothing is made
    EXPECT_EQ(proxy->GetHutCount(20), 2);
    EXPECT_EQ(proxy->GetHutCount(11), 0);
}

// The refusal arrives as a toast here, not as an Error event. The first upgrade costs 6 coins, and
// level 2 multiplies the value by 1 + 12/52, so 1.5 becomes about 1.85.
TEST_F(DataMining, PlanetUpgradesCostCoins) {
    proxy->PlantUpgrade(1, 0);
    EXPECT_EQ(toasts.back(), "en:UPGRADE_LACK_OF_COIN");
    local().coin = 6;
    EXPECT_TRUE(proxy->PlantUpgrade(1, 0));
    EXPECT_EQ(local().coin, 0);
    EXPECT_EQ(plants().levelDatas.at(1).levels[0], 2);
    EXPECT_FLOAT_EQ(plants().levelDatas.at(1).values[0], 1.5f * (1 + 12.0f / 52));
    EXPECT_EQ(PlantData::Load().levelDatas.at(1).levels[0], 2);
}

} // namespace
} // namespace tavrine::test
