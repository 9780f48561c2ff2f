// The two diamond exchanges: stepping, the refusals and the exchange itself.
#include "DialogFixture.h"

#include "engine/core/EventBus.h"
#include "engine/render/Text.h"
#include "screens/dialogs/EnergyView.h"
#include "screens/dialogs/ExchangeView.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "ui/ButtonPro.h"
#include "ui/GameExtension.h"

#include <vector>

namespace tavrine::test {
namespace {

class Exchanges : public DialogFixture {};

TEST_F(Exchanges, CoinExchangeStepsByATenthOfTheDiamondsAndStopsAtAll) {
    struct Case {
        float diamonds;
        std::vector<float> afterTaps;
    };
    const std::vector<Case> cases{
        {25, {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20, 22.5f, 25, 25}},
        {5, {1, 2, 3, 4, 5, 5}},
        {1.5f, {1, 1.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        SetWallet(0, c.diamonds, 0);
        ExchangeView* view = OpenTop<ExchangeView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->current(), 0);
        EXPECT_TRUE(view->subBtn->isGrey());
        EXPECT_TRUE(view->exchangeBtn->isGrey());
        for (float expected : c.afterTaps) {
            view->OnClickAdd();
            EXPECT_FLOAT_EQ(view->current(), expected) << c.diamonds << " diamonds";
        }
        EXPECT_TRUE(view->addBtn->isGrey());
        view->OnClickSub();
        EXPECT_FALSE(view->addBtn->isGrey());
        EXPECT_LT(view->current(), c.diamonds);
        view->Close();
        // Every opening starts from nothing.
        OpenTop<ExchangeView>();
        EXPECT_EQ(view->current(), 0);
        view->Close();
    }
}

TEST_F(Exchanges, CoinExchangePaysAtTheFormulaRateAndCloses) {
    SetWallet(100, 20, 0);
    const float rate = ExchangeView::CoinsPerDiamond();
    ASSERT_GT(rate, 0);
    std::vector<std::string> levelStrip;
    auto sub = EventBus::Subscribe<EventGameData>([&](const EventGameData& e) {
        if (e.action == EventGameData::ActiveBattleLevelGroup) levelStrip.push_back(e.errorMsg);
    });
    ExchangeView* view = OpenTop<ExchangeView>();
    view->OnClickAdd();
    view->OnClickAdd();
    EXPECT_EQ(view->costText->text, "4");
    EXPECT_EQ(view->gainText->text, GameExtension::KMB(4 * rate));
    view->OnClickExchange();
    EventBus::Unsubscribe<EventGameData>(sub);

    EXPECT_FLOAT_EQ(d->diamond(), 16);
    EXPECT_FLOAT_EQ(d->coin(), 100 + 4 * rate);
    EXPECT_FALSE(IsOpen(view));
    // The level strip behind stops while the dialog is up and starts again after.
    EXPECT_EQ(levelStrip, (std::vector<std::string>{"False", "True"}));
}

TEST_F(Exchanges, AFewDiamondsBuyTheNextFirePowerUpgradeAtEveryStage) {
    // The fire power and coin value levels of a player who spends a first win's coins on each
    // level as they come, from level 1 to level 60.
    const struct {
        int power, coinValue;
    } stages[] = {{1, 1}, {5, 1}, {9, 2}, {21, 6}, {35, 17}, {50, 29}, {79, 52}};
    for (const auto& s : stages) {
        SCOPED_TRACE("fire power " + std::to_string(s.power) + ", coin value " + std::to_string(s.coinValue));
        d->aircraftLevelData().SetPowerLevel(d->curUsedSkin(), s.power);
        d->localData().coinValueLevel = s.coinValue;
        SetWallet(0, 100, 0);
        d->ExchangeCoin(10);
        const float perDiamond = d->coin() / 10;
        EXPECT_FLOAT_EQ(d->diamond(), 90);
        // Worth taking: a handful of diamonds pays the next upgrade (it used to take 17 to 24).
        EXPECT_LE(d->firePowerUpCost() / perDiamond, 4.0f) << perDiamond << " coins a diamond";
        EXPECT_GE(d->firePowerUpCost() / perDiamond, 1.0f) << "but a diamond is not worth several upgrades";
    }
}

TEST_F(Exchanges, RefusalsChangeNothing) {
    SetWallet(100, 0, 10);
    for (DiamondExchangeView* view :
         std::vector<DiamondExchangeView*>{OpenTop<ExchangeView>(), OpenTop<EnergyView>()}) {
        ToastView::ResetQueue();
        // Nothing chosen: exchanging is refused.
        view->OnClickExchange();
        EXPECT_EQ(Toasts(), std::vector<std::string>{LT::Get("EXCHANGE_DIAMOND_NOT_ENOUGH")});
        EXPECT_TRUE(IsOpen(view));
        // No diamonds at all: + sends the player toward the shop and the dialog goes.
        view->OnClickAdd();
        EXPECT_EQ(Toasts().back(), LT::Get("UPGRADE_LACK_OF_DIAMOND"));
        EXPECT_FALSE(IsOpen(view));
        EXPECT_EQ(view->current(), 0);
    }
    EXPECT_FLOAT_EQ(d->coin(), 100);
    EXPECT_EQ(d->energy(), 10);
}

TEST_F(Exchanges, EnergyExchangeStopsWhereTheBarWouldOverflow) {
    const TableConst& c = CT::table();
    ASSERT_EQ(c.energyExchange(), 2);
    SetWallet(0, 10, c.energyMax() - 2);
    EnergyView* view = OpenTop<EnergyView>();
    view->OnClickAdd();
    EXPECT_EQ(view->current(), 1);
    EXPECT_EQ(view->gainText->text, "2");
    EXPECT_TRUE(view->addBtn->isGrey());
    EXPECT_TRUE(Toasts().empty());
    view->OnClickAdd();
    EXPECT_EQ(view->current(), 1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{LT::Get("ENERGY_EXCHANGE_ENERGY_WILL_BE_OVERFLOW")});

    view->OnClickExchange();
    EXPECT_EQ(d->energy(), c.energyMax());
    EXPECT_FLOAT_EQ(d->diamond(), 9);
    EXPECT_FALSE(IsOpen(view));
}

TEST_F(Exchanges, EnergyIsBoughtForWholeDiamondsOnly) {
    // Half a diamond buys no energy, so it is never spent on it.
    SetWallet(0, 1.5f, 0);
    EnergyView* view = OpenTop<EnergyView>();
    view->OnClickAdd();
    view->OnClickAdd();
    EXPECT_EQ(view->current(), 1);
    view->OnClickExchange();
    EXPECT_FLOAT_EQ(d->diamond(), 0.5f);
    EXPECT_EQ(d->energy(), 2);

    OpenTop<EnergyView>()->OnClickAdd();
    EXPECT_EQ(Toasts().back(), LT::Get("UPGRADE_LACK_OF_DIAMOND"));
    EXPECT_FLOAT_EQ(d->diamond(), 0.5f);
}

} // namespace
} // namespace tavrine::test
