// The mystery bonus reel of the battle end and the energy wheel.
#include "screens/battle/BattleScreenFixture.h"
#include "support/PaidAds.h"

#include "aircraft/Coin.h"
#include "app/GameManager.h"
#include "data/proxy/DrawReward.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/battle/GameEndView.h"
#include "screens/lottery/DrawBenchView.h"
#include "screens/lottery/DrawRewardView.h"
#include "screens/lottery/Drawer.h"
#include "tables/CT.h"
#include "tables/TableConst.h"
#include "ui/ButtonPro.h"

#include <cmath>
#include <string>
#include <vector>

namespace tavrine::test {
namespace {

class Lottery : public BattleScreenFixture {
protected:
    void TearDown() override {
        // The ads instance is static, so it is cleared before the base teardown; otherwise an
        // advert installed by one test would still be there for the next, which may rely on having
        // none.
        BaseAdsManager::INSTANCE = nullptr;
        BattleScreenFixture::TearDown();
    }
};

// The cases put cells 300 units apart and round y / 300 with ties going to the even cell: 150 is
// 0.5 and gives 0, 450 is 1.5 and gives 2, 750 is 2.5 and also gives 2. Ordinary half-up rounding
// would fail at 150 and 750.
TEST(Reel, SettlesOnTheNearestCellHalvesToEven) {
    const struct {
        float y;
        int cell;
    } cases[] = {{0, 0}, {149, 0}, {150, 0}, {450, 2}, {750, 2}, {1049, 3}, {1050, 4}, {2849, 9}, {2980, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(DrawBenchView::SettleCell(c.y), c.cell) << c.y;
}

TEST_F(Lottery, ReelPaysTheBattleCoinsTimesTheCellItStopsOn) {
    EnterBattle();
    // A fixed battle reward makes the payout predictable: a stop on multiplier m must add exactly
    // 40 * m.
    DataServices::battleGetCoin = [] { return 40.0f; };
    GameModeManager::End(true);
    PaidAds* ads = PaidAds::Install();
    auto* bench = UIManager::Open<DrawBenchView>(UILayer::Top);
    ASSERT_NE(bench, nullptr);
    EXPECT_FLOAT_EQ(bench->stickDot->anchoredPosition.y, DrawBenchView::kLeverUp);

    bench->OnClickReceive();
    EXPECT_EQ(BaseAdsManager::rewardType, RewardType::GetMysticalBonus);
    EXPECT_FALSE(bench->mNumLoopStart) << "nothing before the advert pays";
    // Pay() delivers the reward and hands back a callable that delivers the same reward again,
    // kept here to replay while the reel is running.
    auto late = ads->Pay();
    EXPECT_TRUE(bench->receiveBtn->isGrey());
    // The lever drops, then the reel runs 4 to 6 s and brakes to a stop within 2.5 s more.
    RunUntil([&] { return bench->mNumLoopStart; }, 1);
    EXPECT_FLOAT_EQ(bench->stickDot->anchoredPosition.y, -DrawBenchView::kLeverUp);
    EXPECT_FLOAT_EQ(bench->stick->localScale.y, -1);
    // Read after the advert has paid but before the reel stops, so any later difference comes from
    // the reel alone.
    const float coins = Data()->coin();
    late(); // a second payment of the same advert pulls nothing
    // multiplier() stays at 0 until the reel has settled, which makes it the signal for the end of
    // the spin. The time is counted from the lever's drop: at most 6 + 2.5 = 8.5 s, with 0.2 s of
    // slack in the upper bound.
    const double spun = RunUntil([&] { return bench->multiplier() > 0; }, 10);
    EXPECT_GT(spun, 4);
    EXPECT_LT(spun, 8.7);
    const int m = bench->multiplier();
    EXPECT_GE(m, 1);
    // Multipliers start at 1 while cells start at 0, so cell 10, the last one in the settling
    // cases, pays 11 times.
    EXPECT_LE(m, 11);
    // It stands on the cell it pays for.
    EXPECT_NEAR(bench->numLoop->anchoredPosition.y, (m - 1) * DrawBenchView::kCell, 1e-3);
    EXPECT_FLOAT_EQ(Data()->coin(), coins + 40.0f * m);

    RunUntil([&] { return !IsOpen("DrawBenchView"); }, 2);
    EXPECT_EQ(StateName(), "MainState");
    EXPECT_GT(EntityManager::Count<Coin>(), 0);
    EXPECT_FLOAT_EQ(Data()->coin(), coins + 40.0f * m) << "paid once";
}

// With no ads installed the claim fails with a toast, and the bench swaps its claim button for the
// close button. Closing must return to the end screen with the battle state still active, since
// the reward has not been collected yet.
TEST_F(Lottery, WithoutAnAdvertTheBenchLeadsBackToTheEndScreen) {
    EnterBattle();
    GameModeManager::End(true);
    auto* bench = UIManager::Open<DrawBenchView>(UILayer::Top);
    bench->OnClickReceive();
    EXPECT_EQ(toasts, std::vector<std::string>{LT::Get("AD_PLAY_FAILED")});
    EXPECT_FALSE(bench->receiveBtn->gameObject()->activeSelf());
    EXPECT_TRUE(bench->closeBtn->gameObject()->activeSelf());
    bench->OnClickClose();
    EXPECT_FALSE(IsOpen("DrawBenchView"));
    EXPECT_TRUE(IsOpen("GameEndView"));
    EXPECT_EQ(StateName(), "BattleState");

    // Opened again, it starts from the top, with its way out.
    bench = UIManager::Open<DrawBenchView>(UILayer::Top);
    // The failed claim hid this button, so opening the view has to restore it rather than keep the
    // state it was closed in.
    EXPECT_TRUE(bench->receiveBtn->gameObject()->activeSelf());
    EXPECT_TRUE(bench->closeBtn->gameObject()->activeSelf());
}

// A finger on the widget's drawn centre, through the input system.
void Press(const Component& widget) {
    // Going through the input system rather than calling the click handler also checks that the
    // widget can be hit where it is drawn. Down and up share one pointer id so that they count as
    // the same finger.
    const Vector2 screen = UISpace::WorldToScreen(widget.rectTransform().position());
    EventSystem::PointerDown(7, screen);
    EventSystem::PointerUp(7, screen);
}

TEST_F(Lottery, TheBenchIsLeftWithoutAnAdvertAndTheEndScreenStillPaysOnce) {
    enum class Leave { CloseButton, BackKey };
    GameManager::Instance(); // answers the Back key
    for (Leave leave : {Leave::CloseButton, Leave::BackKey}) {
        SCOPED_TRACE(leave == Leave::CloseButton ? "close button" : "Back key");
        // Each pass goes back to the main state first, so the second way of leaving starts from a
        // new battle instead of the first pass's leftovers.
        StateManager::ChangeState<MainState>();
        RunFrame(kDt);
        EnterBattle();
        DataServices::battleGetCoin = [] { return 40.0f; };
        GameModeManager::End(true);
        auto* end = static_cast<GameEndView*>(UIManager::Open("GameEndView", UILayer::Common));
        ASSERT_NE(end, nullptr);
        // Shown by hand, so the test does not depend on whether the end screen chose to offer the
        // bonus.
        end->mysticalBonus->SetActive(true);
        RunFrame(kDt);
        Press(*end->mysticalBonus->GetComponent<ButtonPro>());
        auto* bench = static_cast<DrawBenchView*>(UIManager::Find(DrawBenchView::StaticType()));
        ASSERT_TRUE(bench && IsOpen("DrawBenchView"));
        ASSERT_TRUE(bench->closeBtn->gameObject()->activeInHierarchy()) << "a way out from the start";
        EXPECT_TRUE(bench->receiveBtn->gameObject()->activeInHierarchy()) << "the advert offer stays";
        RunFrame(kDt);

        const float coins = Data()->coin();
        if (leave == Leave::CloseButton) {
            Press(*bench->closeBtn);
        } else {
            Platform::SimulateBackKey();
            RunFrame(kDt);
            Platform::PollEvents();
        }
        EXPECT_FALSE(IsOpen("DrawBenchView"));
        ASSERT_TRUE(IsOpen("GameEndView"));
        EXPECT_FALSE(IsOpen("ChoiceView")) << "Back left the reel; it did not ask to quit";
        EXPECT_FLOAT_EQ(Data()->coin(), coins) << "nothing paid on the way back";
        RunFrame(kDt);

        // The end screen's own button pays the plain 40 coins with no multiplier, even after a
        // visit to the bench.
        Press(*end->gameObject()->Find("Panel/Receive")->GetComponent<ButtonPro>());
        EXPECT_FLOAT_EQ(Data()->coin(), coins + 40);
        // The condition is never true, so this simply runs one second, time enough for a repeated
        // payment to show up.
        RunUntil([] { return false; }, 1);
        EXPECT_EQ(StateName(), "MainState");
        EXPECT_FLOAT_EQ(Data()->coin(), coins + 40) << "paid exactly once";
    }
}

// From the advert's payment until the reel stops, both exits are shut: the close button is hidden
// and the Back key does nothing. Leaving in between would lose a reward that is only paid once the
// reel settles.
TEST_F(Lottery, OnceTheLeverDropsTheReelCannotBeLeftBeforeItPays) {
    EnterBattle();
    DataServices::battleGetCoin = [] { return 10.0f; };
    GameModeManager::End(true);
    PaidAds* ads = PaidAds::Install();
    GameManager::Instance();
    auto* bench = UIManager::Open<DrawBenchView>(UILayer::Top);
    bench->OnClickReceive();
    ads->Pay();
    EXPECT_FALSE(bench->closeBtn->gameObject()->activeSelf());
    const float coins = Data()->coin();
    Platform::SimulateBackKey();
    RunFrame(kDt);
    Platform::PollEvents();
    EXPECT_TRUE(IsOpen("DrawBenchView")) << "Back waits for the reel";
    EXPECT_FALSE(IsOpen("ChoiceView"));
    RunUntil([&] { return bench->multiplier() > 0; }, 10);
    EXPECT_FLOAT_EQ(Data()->coin(), coins + 10.0f * bench->multiplier());
}

// A draw picks the first prize whose running weight total is at least the drawn number. With
// weights 5 and 5 the totals are 5 and 10, so draws 0 to 5 give the first prize and 6 to 9 the
// second, hence 6 and 4.
TEST(Wheel, DrawsByWeightFromTheFirstPrize) {
    Drawer drawer;
    drawer.prizes = {{ResType::Coin, 1, 5}, {ResType::Diamond, 1, 5}};
    std::vector<int> wins(2);
    for (int a = 0; a < drawer.totalWeight(); ++a)
        ++wins[static_cast<size_t>(drawer.PrizeIndexOf(a))];
    EXPECT_EQ(wins, (std::vector<int>{6, 4}));
    drawer.prizes = {{ResType::Coin, 1, 0}, {ResType::Thank, 0, 3}, {ResType::Energy, 1, 1}};
    // Draw 0 matches the first prize even at weight 0, because its running total of 0 already
    // reaches it. The totals here are 0, 3 and 4, so draw 3 gives index 1 and draw 4 gives index
    // 2.
    EXPECT_EQ(drawer.PrizeIndexOf(0), 0);
    EXPECT_EQ(drawer.PrizeIndexOf(3), 1);
    EXPECT_EQ(drawer.PrizeIndexOf(4), 2);
    EXPECT_EQ(drawer.PrizeIndexOf(99), 0) << "past every weight: the first prize";
    drawer.prizes = {{ResType::Coin, 1, -4}, {ResType::Diamond, 1, 2}};
    EXPECT_EQ(drawer.totalWeight(), 2) << "a negative weight counts as none";
    EXPECT_EQ(drawer.PrizeIndexOf(1), 1);
    drawer.prizes.clear();
    EXPECT_EQ(drawer.PrizeIndexOf(0), -1) << "no prizes, no pick";
}

// The wheel and the data rules share one prize type; a prize the content leaves out or garbles
// pays nothing rather than coins.
TEST(Wheel, PrizesFromContentFallBackToThanks) {
    const struct {
        const char* json;
        ResType type;
        float count;
        int weight;
    } cases[] = {
        {R"({})", ResType::Thank, 0, 0},
        {R"({"type": 2, "count": 10, "weight": 12})", ResType::Diamond, 10, 12},
        {R"({"type": 9, "count": 5, "weight": 1})", ResType::Thank, 5, 1},
        {R"({"type": "coin", "count": "many", "weight": -3})", ResType::Thank, 0, 0},
        {R"(7)", ResType::Thank, 0, 0},
    };
    for (const auto& c : cases) {
        // Wrong types must be absorbed field by field: an exception from the conversion would fail
        // the test. An unknown type number becomes Thank but keeps its count, while text in a
        // number field and negative weights become 0.
        const DrawReward r = nlohmann::json::parse(c.json).get<DrawReward>();
        EXPECT_EQ(static_cast<int>(r.type), static_cast<int>(c.type)) << c.json;
        EXPECT_EQ(r.count, c.count) << c.json;
        EXPECT_EQ(r.weight, c.weight) << c.json;
    }
    EXPECT_EQ(static_cast<int>(DrawReward{}.type), static_cast<int>(ResType::Thank));
}

TEST_F(Lottery, TheWheelStopsWithTheDrawnPrizeUnderThePointer) {
    auto* view = UIManager::Open<DrawRewardView>(UILayer::Common);
    ASSERT_NE(view, nullptr);
    Drawer* drawer = view->drawer;
    ASSERT_NE(drawer, nullptr);
    ASSERT_EQ(drawer->prizes.size(), 8u);
    RectTransform& wheel = *drawer->wheel;
    const Vector2 centre = wheel.position();
    // Later spins start from wherever the previous one stopped, so repeating shows that the
    // stopping place does not drift with the starting angle.
    for (int spin = 0; spin < 6; ++spin) {
        DrawReward prize;
        const float turn = drawer->PlayRotateAnimation(prize);
        const int i = drawer->lastIndex();
        EXPECT_EQ(static_cast<int>(prize.type),
                  static_cast<int>(drawer->prizes[static_cast<size_t>(i)].type));
        // Eight prizes sit 45 degrees apart and the wheel takes one second per 1000 degrees. This
        // finds the nearest whole number of rounds plus the prize's offset: prize 3 after five
        // rounds is 1800 + 135 = 1935 degrees, or 1.935 s.
        const float angle = 360.0f * std::round((turn * 1000 - 45.0f * i) / 360.0f) + 45.0f * i;
        EXPECT_NEAR(turn, angle / 1000, 1e-4) << "a turn of five or six rounds plus the prize's place";
        // Five full rounds are 1800 degrees, so 1.8 s is the shortest turn.
        EXPECT_GE(turn, 1.8f);
        RunUntil([] { return false; }, turn + 0.05);
        // The drawn prize's picture is straight above the centre, under the pointer.
        GameObject* icon = wheel.gameObject()->Find("Prize" + std::to_string(i));
        ASSERT_NE(icon, nullptr);
        const Vector2 p = icon->rectTransform().position();
        EXPECT_NEAR(p.x, centre.x, 2) << "prize " << i;
        EXPECT_GT(p.y, centre.y + 100) << "prize " << i;
    }
}

TEST_F(Lottery, SpinsCostEnergyRunOneAfterAnotherAndHoldTheWheelOpen) {
    auto* view = UIManager::Open<DrawRewardView>(UILayer::Common);
    // A single prize makes each spin worth exactly 100 coins, whatever number is drawn.
    view->drawer->prizes = {{ResType::Coin, 100, 1}};
    const TableConst& c = CT::table();
    EXPECT_EQ(view->costx1->text, "x" + std::to_string(c.drawCost()));
    EXPECT_FLOAT_EQ(view->filler->fillAmount, 0);

    // Too little energy: told, nothing charged.
    Data()->CostEnergy(Data()->energy() - (c.drawCost5Times() - 1));
    // The balance is now one point short of the five-spin price, yet the single spin below must
    // still be affordable from it.
    const int energy = Data()->energy();
    view->OnClickSpin5();
    EXPECT_EQ(toasts.back(), LT::Get("ENERGY_NOT_ENOUGH"));
    EXPECT_EQ(Data()->energy(), energy);
    EXPECT_FALSE(view->isPlaying);

    const float coins = Data()->coin();
    view->OnClickSpin1();
    // Energy and the spin counter change on the click itself, while the coins arrive only when the
    // wheel has stopped.
    EXPECT_EQ(Data()->energy(), energy - c.drawCost());
    EXPECT_EQ(Data()->localData().drawTime, 1);
    EXPECT_TRUE(view->isPlaying);
    view->OnClickSpin1(); // ignored while spinning
    EXPECT_EQ(Data()->energy(), energy - c.drawCost());
    RunUntil([&] { return !view->isPlaying; }, 5);
    EXPECT_FLOAT_EQ(Data()->coin(), coins + 100);

    // Three free spins after an advert: no energy, paid one after another, no closing meanwhile.
    PaidAds* ads = PaidAds::Install();
    view->OnClickSpin3();
    EXPECT_EQ(BaseAdsManager::rewardType, RewardType::GetFreeEnergyDraw);
    ads->Pay();
    EXPECT_EQ(Data()->energy(), energy - c.drawCost());
    // All three advert spins are counted as soon as the advert pays, before they have run: 1 + 3 =
    // 4.
    EXPECT_EQ(Data()->localData().drawTime, 4);
    EXPECT_NEAR(view->filler->fillAmount, 2.0f / 14, 1e-5) << "log2(4) of 14";
    std::vector<float> paid;
    // Tries to close the view on every frame of the run and notes each new coin total. The 12 s
    // limit ends the loop if the wheel never finishes.
    for (double t = 0; t < 12 && view->isPlaying; t += kDt) {
        view->OnClickClose();
        ASSERT_TRUE(IsOpen("DrawRewardView"));
        // Leaves out the 100 coins of the earlier single spin, so the list starts from zero.
        const float now = Data()->coin() - coins - 100;
        if (paid.empty() ? now > 0 : now > paid.back()) paid.push_back(now);
        RunFrame(kDt);
    }
    // The last payment can land in the same frame that clears isPlaying, which ends the loop
    // before that total is noted.
    if (paid.empty() || Data()->coin() - coins - 100 > paid.back())
        paid.push_back(Data()->coin() - coins - 100);
    // Three separate steps show that each spin pays on its own; one lump payment would give just
    // 300.
    EXPECT_EQ(paid, (std::vector<float>{100, 200, 300}));
    EXPECT_TRUE(view->drawer->highlight->activeSelf()) << "the blink ends lit";
    view->OnClickClose();
    EXPECT_FALSE(IsOpen("DrawRewardView"));
}

// Zero spins needs its own answer, as log2(0) is minus infinity. 128 spins are 2^7, so the bar
// stands at 7 / 14, and by the same formula it is full at 2^14 = 16384.
TEST(Wheel, GoalBarIsLog2OfTheSpinsOverFourteen) {
    EXPECT_FLOAT_EQ(DrawRewardView::FillerAmount(0), 0);
    EXPECT_FLOAT_EQ(DrawRewardView::FillerAmount(1), 0);
    EXPECT_FLOAT_EQ(DrawRewardView::FillerAmount(128), 0.5f);
    EXPECT_FLOAT_EQ(DrawRewardView::FillerAmount(DataProxy::kDrawGoal), 1);
}

} // namespace
} // namespace tavrine::test
