/*
 * Checks what the player is offered once a battle stops: the revival countdown with its diamond
 * and advert buttons, the end screen's coin payout, and the effect that shows a gained resource.
 * The tests start in a running battle and open the views directly instead of playing up to a crash
 * or a win. Until PaidAds is installed no advert is ready. Once it is, its stored reward callback
 * can be run at once, twice or too late. The outcome is read from LevelMode's flags, the player's
 * data and the views left open.
 */
#include "BattleScreenFixture.h"
#include "support/PaidAds.h"

#include "ads/BaseAdsManager.h"
#include "aircraft/Coin.h"
#include "battle/BattleWorld.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/battle/GameEndView.h"
#include "screens/battle/GameReviveView.h"
#include "screens/battle/ResAddEffect.h"
#include "screens/battle/ResAddView.h"
#include "services/events/EventGameProcedure.h"
#include "tables/CT.h"
#include "tables/TableConst.h"
#include "ui/GameExtension.h"
#include "ui/RadioBase.h"

#include <cmath>

using namespace tavrine;
using namespace tavrine::test;

namespace {

class EndScreens : public BattleScreenFixture {
protected:
    void SetUp() override {
        BattleScreenFixture::SetUp();
        // The views need a level to resume or end, so each test begins with the battle already
        // running.
        EnterBattle();
    }
    void TearDown() override {
        // An advert manager installed by one test must not leave adverts ready for the next.
        BaseAdsManager::INSTANCE = nullptr;
        BattleScreenFixture::TearDown();
    }
    static PaidAds* InstallAds() { return PaidAds::Install(); }
    // A finger on the middle of the named part of a view, through the input system.
    static void Tap(ViewBase* view, const char* path) {
        // A failed assertion ends only this helper and not the test that called it. Finger 7 is
        // not among those the fixture lifts at teardown, so the tap lifts it itself.
        GameObject* part = view->gameObject()->Find(path);
        ASSERT_NE(part, nullptr) << path;
        const Vector2 at = UISpace::UIToScreen(UIUtil::GetUIPos(part->rectTransform()));
        EventSystem::PointerDown(7, at);
        EventSystem::PointerUp(7, at);
    }
    // The cast gives null when the current mode is not a LevelMode. The tests use the result
    // directly, so they rely on EnterBattle having started a level.
    static LevelMode* Level() { return dynamic_cast<LevelMode*>(GameModeManager::currentMode()); }
    // The revive offer as the level makes it after a crash: the battle paused, the view on top.
    GameReviveView* OfferRevive(bool diamond) {
        // The kind of offer is set before the view opens, so it is already in place when the view
        // comes up.
        BattleWorld::isDiamondRevive = diamond;
        GameModeManager::Pause();
        return UIManager::Open<GameReviveView>(UILayer::Top);
    }
};

TEST_F(EndScreens, ReviveCountsDownFromFiveAndLosesAtZero) {
    ASSERT_EQ(CT::table().reviveCountDown(), 5);
    GameReviveView* view = OfferRevive(false);
    std::vector<std::string> shown;
    bool lost = false;
    auto sub = EventBus::Subscribe<EventGameProcedure>(
        [&](const EventGameProcedure& e) { lost |= e.action == EventGameProcedure::GameEndLose; });
    double t = 0;
    for (; t < 6 && IsOpen("GameReviveView"); t += kDt) {
        RunFrame(kDt);
        const std::string& text = view->countDownText->text;
        // A text is stored only when it differs from the last one, which turns about 300 frames
        // into five entries. The view is checked again because the frame just run may have closed
        // it.
        if (IsOpen("GameReviveView") && (shown.empty() || shown.back() != text)) shown.push_back(text);
    }
    // The handler writes to a local variable by reference, so it must be removed before the test
    // returns.
    EventBus::Unsubscribe<EventGameProcedure>(sub);
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_NEAR(t, 5, 2 * kDt);
    EXPECT_TRUE(lost);
    EXPECT_FALSE(Level()->isBegin);
}

TEST_F(EndScreens, FastForwardSkipsTheRestOfTheSecond) {
    GameReviveView* view = OfferRevive(false);
    // The counter shows the seconds rounded up, so 4.6 still reads 5. The click drops the rest of
    // that second and lands on 4 exactly, and one frame later, just under 4, the text reads 4.
    RunUntil([&] { return view->countDown() <= 4.6f; }, 1);
    EXPECT_EQ(view->countDownText->text, "5");
    view->OnClickFastForward();
    EXPECT_FLOAT_EQ(view->countDown(), 4);
    RunFrame(kDt);
    EXPECT_EQ(view->countDownText->text, "4");
    EXPECT_TRUE(IsOpen("GameReviveView"));
}

TEST_F(EndScreens, ReviveOffersWithoutAnAdvertOrDiamondsToastAndKeepCounting) {
    GameReviveView* view = OfferRevive(false);
    RunFrame(kDt);
    view->OnClickAdRevive(); // this build has no advert ready
    EXPECT_EQ(toasts, std::vector<std::string>{LT::Get("AD_PLAY_FAILED")});
    EXPECT_FALSE(view->pause);
    // A refused advert must not hold the countdown, so the value has to be lower after one more
    // frame.
    const float before = view->countDown();
    RunFrame(kDt);
    EXPECT_LT(view->countDown(), before);

    // Adding the negative of the balance brings it to zero, whatever the player started with.
    Data()->AddDiamond(-Data()->diamond());
    view->OnClickDiamondRevive();
    EXPECT_EQ(toasts.back(), LT::Get("REVIVE_LACK_OF_DIAMOND"));
    EXPECT_TRUE(IsOpen("GameReviveView"));
    EXPECT_FALSE(Level()->isRunning);
}

TEST_F(EndScreens, DiamondAndAdvertRevivalsResumeTheRun) {
    GameReviveView* view = OfferRevive(true);
    // Brings the balance to exactly 3, so the 2 left after the click shows a price of one diamond.
    Data()->AddDiamond(3 - Data()->diamond());
    RunFrame(kDt);
    view->OnClickDiamondRevive();
    EXPECT_FLOAT_EQ(Data()->diamond(), 2);
    EXPECT_FALSE(IsOpen("GameReviveView"));
    EXPECT_TRUE(Level()->isRunning);

    PaidAds* ads = InstallAds();
    view = OfferRevive(false);
    RunFrame(kDt);
    view->OnClickAdRevive();
    EXPECT_EQ(ads->shown, 1);
    EXPECT_TRUE(view->pause);
    // While the advert is up the value must stand still for a whole second. Otherwise a long
    // advert could use up the time the player is watching it to win back.
    const float held = view->countDown();
    RunUntil([] { return false; }, 1);
    EXPECT_FLOAT_EQ(view->countDown(), held) << "the countdown waits for the advert";
    ads->Pay();
    EXPECT_FALSE(IsOpen("GameReviveView"));
    EXPECT_TRUE(Level()->isRunning);
}

// Progress of daily task 2 serves as the count of advert revivals: it goes to 1 with the first
// payment and must stay there when the same payment arrives again, even while a new offer is open.
TEST_F(EndScreens, AnAdvertRevivalPaysOnceAndLatePaymentsReviveNothing) {
    PaidAds* ads = InstallAds();
    GameReviveView* view = OfferRevive(false);
    RunFrame(kDt);
    Tap(view, "Panel/Buttons/Ad");
    ASSERT_EQ(ads->shown, 1);
    auto payment = ads->Pay();
    EXPECT_FALSE(IsOpen("GameReviveView"));
    EXPECT_TRUE(Level()->isRunning);
    EXPECT_EQ(Data()->GetDailyTaskProgress(2), 1);
    payment(); // reported twice
    EXPECT_EQ(Data()->GetDailyTaskProgress(2), 1);

    // The next crash of the run reopens the same view for diamonds: the old payment is not for it.
    view = OfferRevive(true);
    RunFrame(kDt);
    payment();
    EXPECT_TRUE(IsOpen("GameReviveView"));
    EXPECT_FALSE(Level()->isRunning);
    EXPECT_EQ(Data()->GetDailyTaskProgress(2), 1);
}

TEST_F(EndScreens, AnAdvertPaymentAfterTheCountdownRanOutLeavesTheRunLost) {
    PaidAds* ads = InstallAds();
    GameReviveView* view = OfferRevive(false);
    RunFrame(kDt);
    Tap(view, "Panel/Buttons/Ad");
    // The callback is copied so that it can still be run after the manager has been taken away and
    // the offer has closed.
    auto late = ads->rewardCallback; // the player closed the advert before it paid
    ASSERT_TRUE(late);
    BaseAdsManager::INSTANCE = nullptr; // and no other advert is ready
    Tap(view, "Panel/Buttons/Ad");
    EXPECT_FALSE(view->pause) << "the countdown goes on";
    // Six seconds is enough for the rest of a countdown that starts at five, provided the failed
    // second tap has let it run on.
    RunUntil([] { return !IsOpen("GameReviveView"); }, 6);
    ASSERT_FALSE(Level()->isBegin) << "lost at zero";
    late();
    EXPECT_FALSE(Level()->isBegin);
    EXPECT_FALSE(Level()->isRunning);
    EXPECT_EQ(Data()->GetDailyTaskProgress(2), 0) << "no revival";
    EXPECT_FALSE(IsOpen("GameReviveView"));
}

TEST_F(EndScreens, ReceiveWithoutCoinsReturnsHomeWithoutABurst) {
    GameModeManager::End(false);
    // Adverts are made ready before the view opens, so the missing bonus comes from the zero coins
    // and not from the lack of an advert.
    PaidAds* ads = InstallAds();
    auto* view = UIManager::Open<GameEndView>(UILayer::Common);
    EXPECT_EQ(view->coinText->text, "0");
    // Nothing to triple: no advert is offered for it, and a stray tap shows none.
    EXPECT_FALSE(view->bonusObj->activeSelf());
    view->OnClickTriple();
    EXPECT_EQ(ads->shown, 0);
    const float coins = Data()->coin();
    view->OnClickReceive();
    EXPECT_EQ(StateName(), "MainState");
    EXPECT_FALSE(IsOpen("GameEndView"));
    // No coin entities means that no coins were sent flying for an empty payout.
    EXPECT_EQ(EntityManager::Count<Coin>(), 0);
    EXPECT_FLOAT_EQ(Data()->coin(), coins);
}

TEST_F(EndScreens, ReceiveAndTripleCreditTheBattleCoins) {
    // Puts a fixed amount in the slot that supplies the battle's coins. The fixture resets
    // DataServices at teardown, so it lasts for this test only.
    DataServices::battleGetCoin = [] { return 120.0f; };
    GameModeManager::End(true);
    auto* view = UIManager::Open<GameEndView>(UILayer::Common);
    EXPECT_EQ(view->coinText->text, GameExtension::KMB(120));
    EXPECT_EQ(view->winLoseRadio->index(), 0);

    // No advert in this build: the toast, and the screen stays with nothing paid.
    const float coins = Data()->coin();
    view->OnClickTriple();
    EXPECT_EQ(toasts, std::vector<std::string>{LT::Get("AD_PLAY_FAILED")});
    EXPECT_TRUE(IsOpen("GameEndView"));
    EXPECT_FLOAT_EQ(Data()->coin(), coins);

    PaidAds* ads = InstallAds();
    view->OnClickTriple();
    EXPECT_TRUE(IsOpen("GameEndView")) << "nothing until the advert pays";
    ads->Pay();
    // Tripling pays three times the battle's coins in all: 3 x 120 = 360.
    EXPECT_FLOAT_EQ(Data()->coin(), coins + 360);
    EXPECT_EQ(StateName(), "MainState");
    EXPECT_GT(EntityManager::Count<Coin>(), 0) << "coins fly to the counter";
    ads->rewardCallback = nullptr;
}

TEST_F(EndScreens, PlainReceivePaysOnceAndLatePaymentsAreIgnored) {
    DataServices::battleGetCoin = [] { return 50.0f; };
    GameModeManager::End(true);
    PaidAds* ads = InstallAds();
    auto* view = UIManager::Open<GameEndView>(UILayer::Common);
    const float coins = Data()->coin();
    view->OnClickTriple(); // advert shown, the player leaves it and collects plainly
    auto late = ads->rewardCallback;
    view->OnClickReceive();
    EXPECT_FLOAT_EQ(Data()->coin(), coins + 50);
    // The end screen has already paid its 50 coins, so the advert's reward must add nothing,
    // neither the tripled amount nor the difference.
    if (late) late();
    EXPECT_FLOAT_EQ(Data()->coin(), coins + 50);
}

TEST_F(EndScreens, WithAdvertsOffNeitherBonusIsOffered) {
    // Coins are needed here because the tripling bonus is hidden for an empty payout, which would
    // hide the effect of the advert setting.
    DataServices::battleGetCoin = [] { return 30.0f; };
    GameModeManager::End(false);
    for (bool noAd : {false, true}) {
        Data()->localData().noAd = noAd;
        bool mysticalSeen = false;
        // The mystical bonus appears by chance, so the view is opened and closed 40 times. With
        // adverts it must show up at least once, and without them not once.
        for (int i = 0; i < 40; ++i) {
            auto* view = UIManager::Open<GameEndView>(UILayer::Common);
            EXPECT_EQ(view->bonusObj->activeSelf(), !noAd);
            EXPECT_EQ(view->winLoseRadio->index(), 1);
            mysticalSeen |= view->mysticalBonus->activeSelf();
            UIManager::Close<GameEndView>();
        }
        EXPECT_EQ(mysticalSeen, !noAd) << "now and then with adverts, never without";
    }
}

TEST_F(EndScreens, ResourceEffectShowsTheAmountAndClosesAfterTwoAndAHalfSeconds) {
    ResAddEffect::Play(ResType::Energy, 5);
    auto* view = UIManager::Find(ResAddView::StaticType());
    ASSERT_NE(view, nullptr);
    auto* fx = static_cast<ResAddView*>(view);
    RunFrame(kDt);
    EXPECT_TRUE(ResAddView::isOpening);
    EXPECT_EQ(fx->title->text, "+5");
    EXPECT_EQ(ResAddView::TargetOf(ResType::Energy), UIUtil::ENERGY_POS());
    ASSERT_FALSE(fx->iconEffs.empty());
    // The first icon has landed on the energy counter before the view goes.
    RunUntil([] { return false; }, 2.3);
    EXPECT_TRUE(ResAddView::isOpening);
    const Vector2 landed = UIUtil::GetUIPos(fx->iconEffs[0]->rectTransform());
    EXPECT_NEAR(landed.x, UIUtil::ENERGY_POS().x, 1);
    EXPECT_NEAR(landed.y, UIUtil::ENERGY_POS().y, 1);
    // Adds the frame and the 2.3 seconds already run to the time still needed, which gives the
    // whole time the view was open.
    const double open = RunUntil([] { return !ResAddView::isOpening; }, 1) + 2.3 + kDt;
    EXPECT_NEAR(open, 2.5, 3 * kDt);
    // The data rules reach it through their slot.
    DataServices::PlayResAdd(ResType::Coin, 12);
    EXPECT_TRUE(ResAddView::isOpening);
    EXPECT_EQ(ResAddView::amountText, "+12");
}

} // namespace
