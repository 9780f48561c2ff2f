// The mining screens on the real tables: buying planets from the star map, the detail panel, the
// cargo panel's sell slider and the summary of what was mined while away.
#include "MiningFixture.h"

#include "app/states/MiningState.h"
#include "engine/render/Line.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "mining/Bee.h"
#include "mining/Plant.h"
#include "mining/PlantCargeView.h"
#include "mining/PlantDetailView.h"
#include "mining/PlantHutElement.h"
#include "mining/PlantIdleView.h"
#include "mining/PlantResourceElement.h"
#include "mining/PlantSourceTipElement.h"
#include "mining/PlantUpgradeElement.h"
#include "mining/PlantView.h"
#include "tables/LT.h"
#include "tables/TablePlant.h"
#include "tables/TablePlantSource.h"
#include "ui/UIManager.h"

namespace tavrine::test {
namespace {

// Finding the view is not enough: it must also be active together with its parents. A view that is
// not found counts as closed.
bool IsOpen(const TypeInfo& type) {
    ViewBase* v = UIManager::Find(type);
    return v && v->gameObject()->activeInHierarchy();
}

class StarMap : public MiningTest {
protected:
    PlantView* map = nullptr;
    // The base SetUp has to run first because it builds the world the map opens in. The map opens
    // before a test edits the player's records, so what a test sets afterwards is picked up by the
    // later clicks.
    void SetUp() override {
        MiningTest::SetUp();
        map = UIManager::Open<PlantView>(UILayer::Common);
        ASSERT_NE(map, nullptr);
        ASSERT_GE(map->plants.size(), 2u);
    }
};

TEST_F(StarMap, ALockedPlanetIsBoughtOnlyWithEnoughCoins) {
    Plant* second = map->plants[1];
    const int price = TablePlant::Get(2)->unlockPrice();
    // Lists on the map run in planet order from zero: planet 2 is plants[1], and its carrier and
    // route are bees[1] and routes[1].
    ASSERT_EQ(second->id, 2);
    EXPECT_TRUE(second->lockObj->activeSelf());
    EXPECT_EQ(second->priceText->text, "3K");

    // One coin short is the closest refusal. It must leave the coins, the lock and the carrier as
    // they were, and comparing the whole toast list also proves that a single message was shown.
    d->localData().coin = static_cast<float>(price - 1);
    second->OnClick();
    EXPECT_FALSE(d->IsUnlockPlant(2));
    EXPECT_EQ(d->coin(), price - 1);
    EXPECT_TRUE(second->lockObj->activeSelf());
    EXPECT_FALSE(map->bees[1]->gameObject()->activeSelf());
    EXPECT_EQ(toasts(), (std::vector<std::string>{LT::Get("Lack_Of_Coin_Key")}));
    EXPECT_FALSE(IsOpen(PlantDetailView::StaticType()));

    // Exactly the price is enough, and paying it leaves 0.
    d->localData().coin = static_cast<float>(price);
    second->OnClick();
    EXPECT_TRUE(d->IsUnlockPlant(2));
    EXPECT_EQ(d->coin(), 0);
    EXPECT_FALSE(second->lockObj->activeSelf());
    EXPECT_TRUE(map->bees[1]->gameObject()->activeSelf()) << "its carrier sets off at once";
    EXPECT_TRUE(map->routes[1]->gameObject()->activeSelf());
    ASSERT_EQ(toasts().size(), 2u);
    EXPECT_EQ(toasts()[1], LT::Get("Unlock_Plant_Key", LT::Get("PLANT_COPPER_REEF")));
    EXPECT_FALSE(IsOpen(PlantDetailView::StaticType())) << "buying does not open the detail";

    // Owned: a tap opens its detail panel.
    second->OnClick();
    EXPECT_TRUE(IsOpen(PlantDetailView::StaticType()));
    EXPECT_EQ(PlantDetailView::sPlant, second);
}

TEST_F(StarMap, DetailShowsThePlanetsSourcesAndUpgradesIt) {
    // Both planets are marked as owned directly in the record, without buying, so the taps below
    // open the detail panel.
    d->plantData().ids = {1, 2};
    LevelData& planet = d->plantData().levelDatas.at(2);
    planet.values[0] = 1.5625f; // 0.08 x 1.5625 = 0.125 per second
    planet.sources = {2500, 7.9f};
    map->plants[1]->OnClick();
    auto* detail = static_cast<PlantDetailView*>(UIManager::Find(PlantDetailView::StaticType()));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->name->text, "Copper Reef");
    ASSERT_GE(detail->resourceElements.size(), 2u);
    PlantResourceElement* copper = detail->resourceElements[0];
    EXPECT_EQ(copper->name->text, "Copper Ore");
    EXPECT_EQ(copper->yield->text, "8%");
    // 0.125 lies halfway between two texts and goes to the even one, 0.12. The yield above stays
    // at the table's 8% because the upgrade factor goes into the rate alone.
    EXPECT_EQ(copper->rate->text, "0.12/sec");
    EXPECT_EQ(copper->mined->text, "2.5K");
    // 7.9 mined is shown as the nearest whole number, while 2500 above is shortened to thousands.
    EXPECT_EQ(detail->resourceElements[1]->mined->text, "8");

    // Planet 1 has a single source: the second line hides.
    map->plants[0]->OnClick();
    EXPECT_TRUE(detail->resourceElements[0]->gameObject()->activeSelf());
    EXPECT_FALSE(detail->resourceElements[1]->gameObject()->activeSelf());

    ASSERT_EQ(detail->upgradeElements.size(), 3u);
    // Index 2 is the cargo capacity here as well as in the planet's levels and values arrays. The
    // panel now shows planet 1, so the upgrades below must land there.
    PlantUpgradeElement* capacity = detail->upgradeElements[2];
    EXPECT_EQ(capacity->name->text, LT::Get("Plant_Cargo_Key"));
    EXPECT_EQ(capacity->lv->text, "Lv.1");
    EXPECT_EQ(capacity->value->text, "10 / per");
    EXPECT_EQ(capacity->cost->text, "$6");
    capacity->onUpgrade();
    EXPECT_EQ(d->GetPlantLevelData(1)->levels[2], 1) << "no coins, no upgrade";
    EXPECT_EQ(toasts().back(), LT::Get("UPGRADE_LACK_OF_COIN"));
    // Exactly the $6 asked. The upgrade lifts the capacity from 10 to 12 and the next price to $7,
    // and the open panel has to show both without being opened again.
    d->localData().coin = 6;
    capacity->onUpgrade();
    EXPECT_EQ(d->GetPlantLevelData(1)->levels[2], 2);
    EXPECT_EQ(d->GetPlantLevelData(2)->levels[2], 1) << "only the planet shown";
    EXPECT_EQ(capacity->lv->text, "Lv.2");
    EXPECT_EQ(capacity->value->text, "12 / per");
    EXPECT_EQ(capacity->cost->text, "$7");
}

TEST_F(StarMap, TheSellSliderSellsItsShareOfTheStock) {
    d->plantData().carges = {{1, 40}, {8, 12}};
    d->localData().diamond = 9;
    auto* cargo = UIManager::Open<PlantCargeView>(UILayer::Common);
    ASSERT_NE(cargo, nullptr);
    ASSERT_NE(cargo->slider, nullptr);
    EXPECT_EQ(cargo->clickId, 1);
    EXPECT_EQ(cargo->slider->value(), 0);
    // One row for each table entry in id order, so resource id sits at hut[id - 1]: steel (8) is
    // row 7 and the diamonds (7) are row 6.
    ASSERT_EQ(cargo->hut.size(), TablePlantSource::GetAll().size());
    EXPECT_EQ(cargo->hut[7]->count->text, "12");
    EXPECT_EQ(cargo->hut[7]->price->text, "$3");
    EXPECT_EQ(cargo->hut[0]->price->text, "--");
    EXPECT_EQ(cargo->hut[6]->count->text, "9") << "the diamond line shows the diamonds held";

    struct Case {
        int32_t id;
        float slider;
        const char* counter;
        float stockAfter;
        float coinsAfter;
    };
    // The cases share one stock and one purse, so their order matters. Steel starts at 12: half
    // sells 6 for $18; then 0.99 of the 6 left is 5.94, cut down to 5 for $15; the last one brings
    // $3, making 36 coins. Iron and diamonds have no price, so even a full slider sells nothing.
    const Case cases[] = {
        {8, 0.0f, "0\n$0", 12, 0}, {8, 0.5f, "6\n$18", 6, 18}, {8, 0.99f, "5\n$15", 1, 33},
        {8, 1.0f, "1\n$3", 0, 36}, {1, 1.0f, "--", 40, 36},    {7, 1.0f, "--", 9, 36},
    };
    for (const Case& c : cases) {
        // The row is selected before the slider moves, since the slider's share is taken from the
        // selected resource's stock.
        cargo->hut[c.id - 1]->onSelect(c.id);
        cargo->slider->SetValue(c.slider);
        EXPECT_EQ(cargo->counter->text, c.counter) << c.id << " at " << c.slider;
        cargo->OnClickSell();
        EXPECT_EQ(d->GetHutCount(c.id), c.stockAfter) << c.id << " at " << c.slider;
        EXPECT_EQ(d->coin(), c.coinsAfter) << c.id << " at " << c.slider;
    }
    EXPECT_EQ(cargo->hut[7]->count->text, "0") << "the bag refreshes after a sale";
    // Read back from the store, so the sale was saved. The sold-out entry stays in the record with
    // 0; at() would throw if it had been erased.
    EXPECT_EQ(PlantData::Load().carges.at(8), 0);
}

class Arrival : public MiningTest {
protected:
    // Moves the last visit back by the given time and then enters the state, which works out what
    // was mined from that stamp; the stamp therefore has to be set first. The product is cast
    // after multiplying, so half a second is not lost.
    void Enter(double secondsAway) {
        d->plantData().ids = {1};
        d->plantData().lastLogInTicks =
            GameClock::NowTicks() - static_cast<int64_t>(secondsAway * GameClock::kTicksPerSecond);
        state.OnEnter();
    }
    MiningState state;
};

TEST_F(Arrival, TheSummaryShowsWhatArrivedAndOnlyWhenSomethingDid) {
    // 600 s at 0.1 a second gives 60 iron.
    Enter(600); // 0.1 iron a second
    EXPECT_EQ(d->GetHutCount(1), 60);
    ASSERT_TRUE(IsOpen(PlantIdleView::StaticType()));
    auto* idle = static_cast<PlantIdleView*>(UIManager::Find(PlantIdleView::StaticType()));
    ASSERT_EQ(idle->elements.size(), 1u);
    EXPECT_EQ(idle->elements[0]->text->text, "x60");
    EXPECT_EQ(idle->elements[0]->gameObject()->parent(), idle->content);
    // counts is static and outlives the view, so what has been shown must be taken out of it.
    EXPECT_TRUE(PlantIdleView::counts.empty());
    EXPECT_FALSE(idle->close->gameObject()->activeSelf()) << "the close button waits for the pop";
    Frames(PlantIdleView::kPopTime + 0.1f);
    EXPECT_TRUE(idle->close->gameObject()->activeSelf());
    Frames(1);
    EXPECT_EQ(idle->elements[0]->text->text, "x60") << "summary tips do not fade away";
    idle->OnClickClose();
    // The summary borrows its tips from the entity manager, and closing has to give them back.
    EXPECT_EQ(EntityManager::Count<PlantSourceTipElement>(), 0);

    // Leaving stamps the time; a few seconds later nothing whole has been mined.
    state.OnExit();
    EXPECT_FALSE(IsOpen(PlantView::StaticType()));
    // 9 s at 0.1 a second is 0.9 iron, less than one whole piece, so the hut stays at 60.
    GameClock::AdvanceSeconds(9);
    state.OnEnter();
    EXPECT_FALSE(IsOpen(PlantIdleView::StaticType()));
    EXPECT_EQ(d->GetHutCount(1), 60);
}

TEST_F(Arrival, LeavingThePlanetClosesItsPanels) {
    // Half a second mines 0.05 iron, too little for a summary.
    Enter(0.5);
    UIManager::Open<PlantCargeView>(UILayer::Common);
    static_cast<PlantView*>(UIManager::Find(PlantView::StaticType()))->plants[0]->OnClick();
    ASSERT_TRUE(IsOpen(PlantDetailView::StaticType()));
    // The test opened both panels itself, not OnEnter, yet leaving has to close them too.
    state.OnExit();
    EXPECT_FALSE(IsOpen(PlantCargeView::StaticType()));
    EXPECT_FALSE(IsOpen(PlantDetailView::StaticType()));
}

} // namespace
} // namespace tavrine::test
