// The carrier cycle, the synthesis timer and the number texts of the mining screens, on the real
// tables: planet 1 mines iron (resource 1); steel (8) takes 5 iron and 30 s and sells for 3.
#include "MiningFixture.h"

#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "mining/Bee.h"
#include "mining/MiningText.h"
#include "mining/Plant.h"
#include "mining/PlantCargeView.h"
#include "mining/PlantSourceTipElement.h"
#include "mining/PlantSynthesisElement.h"
#include "mining/PlantView.h"
#include "services/UpdateManager.h"
#include "tables/LT.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace tavrine::test {
namespace {

class Carrier : public MiningTest {
protected:
    PlantView* OpenMap() {
        auto* map = UIManager::Open<PlantView>(UILayer::Common);
        EXPECT_NE(map, nullptr);
        return map;
    }
};

TEST_F(Carrier, LoadsAtMostItsCapacityAndUnloadsItIntoTheHut) {
    d->plantData().ids = {1};
    LevelData& planet = d->plantData().levelDatas.at(1);
    planet.values[2] = 5;
    planet.sources = {12.7f};
    PlantView* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->bees.size(), 2u);
    Bee* bee = map->bees[0];
    ASSERT_TRUE(bee->gameObject()->activeSelf());
    EXPECT_FALSE(map->bees[1]->gameObject()->activeSelf()) << "planet 2 is not bought";

    // Out to the planet: the load comes off the planet, not yet into the hut.
    bool loaded = false;
    for (int f = 0; f < 600 && !loaded; ++f) {
        RunFrame();
        loaded = !bee->carges.empty();
    }
    ASSERT_TRUE(loaded);
    EXPECT_EQ(bee->carges, (std::map<int32_t, int32_t>{{1, 5}}));
    EXPECT_NEAR(planet.sources[0], 7.7f, 1e-4f);
    EXPECT_EQ(d->GetHutCount(1), 0);
    ASSERT_NE(bee->cargoIcon, nullptr);
    EXPECT_TRUE(bee->cargoIcon->gameObject()->activeSelf()) << "a loaded carrier shows its load";

    // Back at the aircraft: into the hut, with a tip over it, and off again empty.
    for (int f = 0; f < 600 && !bee->carges.empty(); ++f)
        RunFrame();
    EXPECT_EQ(d->GetHutCount(1), 5);
    EXPECT_EQ(PlantData::Load().carges.at(1), 5) << "saved";
    EXPECT_FALSE(bee->cargoIcon->gameObject()->activeSelf());
    auto tips = EntityManager::GetAll<PlantSourceTipElement>();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->text->text, "x5");
    EXPECT_EQ(tips[0]->icon->spriteName(), "res_1");
    Frames(PlantSourceTipElement::kHoldTime + PlantSourceTipElement::kFadeTime + 0.1f);
    EXPECT_EQ(EntityManager::Count<PlantSourceTipElement>(), 0) << "the tip fades and goes back to its pool";
}

TEST_F(Carrier, FacesWhereItFliesAndTakesSpeedUpgradesAtOnce) {
    d->plantData().ids = {1};
    d->localData().coin = 100;
    PlantView* map = OpenMap();
    ASSERT_NE(map, nullptr);
    Bee* bee = map->bees[0];
    RunFrame();
    // Planet 1 lies up and to the right of the aircraft; the sprite's nose points up at 0 degrees.
    const Vector2 d1 = bee->dir;
    EXPECT_NEAR(d1.magnitude(), 1, 1e-4f);
    EXPECT_GT(d1.x, 0);
    EXPECT_GT(d1.y, 0);
    EXPECT_NEAR(bee->rectTransform().localEulerAngles.z, std::atan2(d1.y, d1.x) * 57.29578f - 90, 0.01f);
    const float before = bee->speed;
    ASSERT_TRUE(d->PlantUpgrade(1, LevelData::kCarrierSpeed));
    EXPECT_FLOAT_EQ(bee->speed, d->GetPlantLevelData(1)->values[1]);
    EXPECT_GT(bee->speed, before);
}

class Synthesis : public MiningTest {
protected:
    PlantSynthesisElement* Steel() {
        auto* cargo = UIManager::Open<PlantCargeView>(UILayer::Common);
        if (!cargo) return nullptr;
        auto it = std::find_if(cargo->synthesis.begin(), cargo->synthesis.end(),
                               [](PlantSynthesisElement* e) { return e && e->id == 8; });
        return it == cargo->synthesis.end() ? nullptr : *it;
    }
};

TEST_F(Synthesis, RunsWhileIngredientsLastThenSwitchesOffByItself) {
    d->plantData().carges[1] = 10; // two steel plates' worth
    PlantSynthesisElement* e = Steel();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->isOn);
    EXPECT_EQ(e->timeText->text, "30 S");
    EXPECT_EQ(e->bar->fillAmount, 0);

    e->StartSynthesis();
    ASSERT_TRUE(e->isOn);
    EXPECT_EQ(std::count(UpdateManager::updates().begin(), UpdateManager::updates().end(), e), 1);
    e->Tick(10.5f);
    EXPECT_EQ(e->timeText->text, "20 S") << "19.5 s left shows as the even neighbour";
    EXPECT_NEAR(e->bar->fillAmount, 0.35f, 1e-5f);
    EXPECT_EQ(d->GetHutCount(1), 10) << "ingredients are taken when a cycle completes";
    // A carrier unloading refreshes the panel's lists: the running timer goes on where it was.
    d->CollectPlantSource(std::map<int32_t, int32_t>{{2, 1}});
    EXPECT_TRUE(e->isOn);
    EXPECT_EQ(e->time, 19.5f);

    e->Tick(19.5f);
    EXPECT_EQ(d->GetHutCount(8), 1);
    EXPECT_EQ(d->GetHutCount(1), 5);
    EXPECT_TRUE(e->isOn) << "enough for another";
    EXPECT_EQ(e->time, 30);

    // The second cycle runs on the update list with the frame time, the panel closed.
    UIManager::Close<PlantCargeView>();
    for (int f = 0; f < 60; ++f) {
        RunFrame(0.5);
        UpdateManager::Tick();
    }
    EXPECT_EQ(d->GetHutCount(8), 2);
    EXPECT_EQ(d->GetHutCount(1), 0);
    EXPECT_FALSE(e->isOn);
    EXPECT_EQ(e->timeText->text, "30 S") << "switching off resets the timer";
    EXPECT_EQ(std::count(UpdateManager::updates().begin(), UpdateManager::updates().end(), e), 0);
    EXPECT_EQ(PlantData::Load().carges.at(8), 2) << "saved";
}

TEST_F(Synthesis, DoesNotStartWithoutIngredientsAndCancelTakesNothing) {
    d->plantData().carges[1] = 4;
    PlantSynthesisElement* e = Steel();
    ASSERT_NE(e, nullptr);
    e->StartSynthesis();
    EXPECT_FALSE(e->isOn);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0], LT::Get("Synthesis_Failed_Key"));

    d->plantData().carges[1] = 5;
    e->StartSynthesis();
    ASSERT_TRUE(e->isOn);
    e->Tick(29);
    e->Cancel();
    EXPECT_FALSE(e->isOn);
    EXPECT_EQ(e->time, 30);
    e->Tick(5);
    EXPECT_EQ(d->GetHutCount(1), 5);
    EXPECT_EQ(d->GetHutCount(8), 0);
}

TEST(MiningText, TwoDecimalsRoundHalvesToEven) {
    const std::pair<float, const char*> cases[] = {{0.125f, "0.12"}, {0.375f, "0.38"},      {1.5f, "1.5"},
                                                   {2.0f, "2"},      {0.1f * 1.2f, "0.12"}, {0.004f, "0"},
                                                   {6.3333f, "6.33"}};
    for (auto [value, text] : cases)
        EXPECT_EQ(MiningText::Fixed2(value), text) << value;
}

} // namespace
} // namespace tavrine::test
