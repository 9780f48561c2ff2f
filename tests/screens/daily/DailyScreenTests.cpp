// The sign-in and the daily tasks as the player sees and taps them.
#include "screens/home/HomeFixture.h"
#include "support/PaidAds.h"

#include "data/formula/FormulaUtil.h"
#include "data/records/DailyTaskData.h"
#include "engine/render/Text.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "screens/ScreenBot.h"
#include "screens/daily/DailySignItem.h"
#include "screens/daily/DailySignView.h"
#include "screens/daily/DailyTaskItem.h"
#include "screens/daily/DailyTaskView.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "tables/TableDailyTask.h"
#include "ui/ButtonPro.h"
#include "ui/ContentGroup.h"
#include "ui/GameExtension.h"
#include "ui/UIManager.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tavrine::test {
namespace {

// Runs the sign-in and daily task screens on a clock the tests move themselves, and checks
// balances, card states and toasts after each tap. Handlers are mostly called directly on the
// view, so refused taps are tested even where the button is grey or hidden. Moving the clock is
// followed by opening the screen again before its new state is read. Toasts gather in one list for
// the whole test, so comparing that list also shows that no other message came.
class DailyScreens : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        DataServices::showToast = [this](const std::string& t) { toasts.push_back(t); };
        // The claim totals are static and outlast the view. The bot test expects exactly one
        // claim, so totals from an earlier test must not carry over.
        DailySignView::ResetClaimed();
    }
    void TearDown() override {
        // The static advert manager would otherwise reach the next test, where a doubled claim is
        // first expected to fail for want of an advert.
        BaseAdsManager::INSTANCE = nullptr;
        HomeFixture::TearDown();
    }
    static bool IsOpen(const ViewBase* v) { return v && v->gameObject()->activeInHierarchy(); }
    // Gives the state codes of days 1 to 7: 0 for a day still to come, 1 for the one that can be
    // claimed now, 2 for one already taken. A missing card gives -1, so the comparison fails
    // instead of reading through null.
    std::vector<int> States(DailySignView* v) {
        std::vector<int> s;
        for (int day = 1; day <= 7; ++day)
            s.push_back(v->Item(day) ? v->Item(day)->state() : -1);
        return s;
    }
    static float CoinFactor() { return FormulaUtil::Expresso(CT::table().formulaArgsDailySignCoin()); }
    // Adds 86400 seconds, one full day, and keeps the time of day. It redraws nothing by itself.
    void NextDay() { GameClock::AdvanceSeconds(86400); }

    std::vector<std::string> toasts;
};

TEST_F(DailyScreens, SignInShowsEachDaysStateAndPaysTheDayOnce) {
    // signDays is the number of the day due next, not of days taken: 3 means two are behind the
    // player and the third is open.
    d->localData().signDays = 3; // days 1 and 2 taken on earlier days
    auto* view = UIManager::Open<DailySignView>(UILayer::Top);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(States(view), (std::vector<int>{2, 2, 1, 0, 0, 0, 0}));
    EXPECT_FALSE(view->receiveBtn->isGrey());
    // The card shows what the claim pays: day 3 is 100 coins scaled by the player's coin formula.
    EXPECT_EQ(view->Item(3)->count->text, "x" + DailySignItem::PlainNumber(100 * CoinFactor()));
    // Day 4 pays diamonds, which are not scaled by the coin formula, so the card shows the plain
    // 30.
    EXPECT_EQ(view->Item(4)->count->text, "x30");

    const float coins = d->coin();
    view->OnClickReceive();
    EXPECT_NEAR(d->coin(), coins + 100 * CoinFactor(), 1e-3);
    EXPECT_EQ(States(view), (std::vector<int>{2, 2, 2, 0, 0, 0, 0})) << "day 4 waits for tomorrow";
    EXPECT_TRUE(view->receiveBtn->isGrey());
    EXPECT_TRUE(view->receiveBtn2->isGrey());
    EXPECT_TRUE(IsOpen(view));

    // A second claim the same day: refused, told, and the screen goes.
    view->OnClickReceive();
    EXPECT_NEAR(d->coin(), coins + 100 * CoinFactor(), 1e-3);
    // The list holds this one message, so the successful claim before it raised no toast.
    EXPECT_EQ(toasts, std::vector<std::string>{LT::Get("DAILY_SIGN_ALREADY_SIGNED")});
    EXPECT_FALSE(IsOpen(view));

    NextDay();
    view = UIManager::Open<DailySignView>(UILayer::Top);
    EXPECT_EQ(States(view), (std::vector<int>{2, 2, 2, 1, 0, 0, 0}));
    const float diamonds = d->diamond();
    view->OnClickDay(5); // not today's card
    // A card other than the one due leaves the counter alone; only the tap on day 4 moves it to 5.
    EXPECT_EQ(d->signDays(), 4);
    view->OnClickDay(4);
    EXPECT_FLOAT_EQ(d->diamond(), diamonds + 30);
    EXPECT_EQ(d->signDays(), 5);
}

TEST_F(DailyScreens, DoubledClaimPaysTwiceOnlyAfterAPaidAdvert) {
    auto* view = UIManager::Open<DailySignView>(UILayer::Top); // day 1: 50 coins
    const float coins = d->coin();
    view->OnClickReceive2(); // this build has no advert
    EXPECT_EQ(toasts, std::vector<std::string>{LT::Get("AD_PLAY_FAILED")});
    // A failed advert must not use up the day, or the player would lose the plain claim as well.
    EXPECT_TRUE(d->CanDailySign());

    PaidAds* ads = PaidAds::Install();
    view->OnClickReceive2();
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(BaseAdsManager::rewardType, RewardType::GetDailyBonus);
    EXPECT_TRUE(d->CanDailySign()) << "nothing before the advert pays";
    auto late = ads->Pay();
    // Day 1 is worth 50 coins before scaling, so the doubled claim adds 100 times the factor in a
    // single payment.
    EXPECT_NEAR(d->coin(), coins + 2 * 50 * CoinFactor(), 1e-3);
    late(); // a repeated payment of the same advert
    EXPECT_NEAR(d->coin(), coins + 2 * 50 * CoinFactor(), 1e-3);

    // Watched, then claimed plainly before the payment came: the payment adds nothing.
    NextDay();
    // The advert is started first and the plain claim takes the day while its payment is still
    // pending, so the payment then finds nothing left to claim.
    view->OnClickReceive2();
    view->OnClickReceive();
    // Read after the plain claim, so whatever that claim paid is already in the figure and only
    // the late payment could change it.
    const float diamonds = d->diamond();
    ads->Pay();
    EXPECT_FLOAT_EQ(d->diamond(), diamonds);

    d->localData().noAd = true;
    // Closed and opened again so that the view is drawn with the flag set.
    UIManager::Close<DailySignView>();
    view = UIManager::Open<DailySignView>(UILayer::Top);
    EXPECT_FALSE(view->receiveBtn2->gameObject()->activeSelf());
}

TEST_F(DailyScreens, TheBotClaimsTheDayThenClosesTheSignIn) {
    auto* view = UIManager::Open<DailySignView>(UILayer::Top);
    ScreenBot::Install();
    // The bot acts on the view in front, so the sign-in must be that view before the time below is
    // run.
    ASSERT_EQ(ScreenBot::FrontView(), view);
    Frames(1.5f);
    EXPECT_FALSE(d->CanDailySign()) << "claimed";
    EXPECT_TRUE(IsOpen(view));
    // The two waits separate the bot's steps: after the first the day is claimed with the screen
    // still open, and after the second the screen is closed.
    Frames(1.5f);
    EXPECT_FALSE(IsOpen(view));
    EXPECT_EQ(DailySignView::claimed().claims, 1);
    EXPECT_NEAR(DailySignView::claimed().coin, 50 * CoinFactor(), 1e-3);
    EXPECT_FLOAT_EQ(DailySignView::claimed().diamond, 0);
}

// The time left is 86400 seconds less those already passed. At 12:34:56 that is 86400 - 45296 =
// 41104 seconds, or 11:25:04; midnight itself gives a full 24:00:00, not zero.
TEST_F(DailyScreens, RefreshTextCountsDownToLocalMidnight) {
    const struct {
        int h, m, s;
        const char* left;
    } cases[] = {
        {23, 0, 0, "01:00:00"}, {0, 0, 0, "24:00:00"}, {12, 34, 56, "11:25:04"}, {23, 59, 59, "00:00:01"}};
    for (const auto& c : cases)
        EXPECT_EQ(DailyTaskView::TimeToMidnight(GameClock::Ticks(2026, 3, 10, c.h, c.m, c.s)), c.left) << c.h;
    // Set before the opening, because the text is compared at once with no frames run in between.
    GameClock::SetNow(GameClock::Ticks(2026, 3, 10, 23));
    auto* view = UIManager::Open<DailyTaskView>(UILayer::Common);
    EXPECT_EQ(view->refreshTimeTxt->text, LT::Get("FRESH_TIME_X", "01:00:00"));
}

TEST_F(DailyScreens, TaskDoneExactlyCanBeCollectedOnceAndItsButtonGoes) {
    auto* view = UIManager::Open<DailyTaskView>(UILayer::Common); // the day's first opening resets the tasks
    ASSERT_EQ(view->taskGroup->itemList.size(), TableDailyTask::GetAll().size());
    // Finds a card by task id. The null is cast so that both returns have the same type, which the
    // lambda's deduced return type requires.
    auto item = [&](int id) {
        for (GameObject* go : view->taskGroup->itemList)
            if (auto* it = go->GetComponent<DailyTaskItem>(); it && it->id == id) return it;
        return static_cast<DailyTaskItem*>(nullptr);
    };
    const TableDailyTask* buffs = TableDailyTask::Get(4);
    ASSERT_NE(buffs, nullptr);
    // One short of the target, to show that the last step is what opens the reward.
    d->AddDailyTaskProgress(4, buffs->progress() - 1);
    view->RefreshUI();
    // This pointer is kept through the later redraws, so the test relies on RefreshUI filling the
    // same cells again.
    DailyTaskItem* it = item(4);
    EXPECT_FALSE(it->collectable());
    EXPECT_FALSE(it->button->GetComponent<Button>()->interactable);
    const float diamonds = d->diamond();
    view->OnClickCollect(4); // not done yet
    EXPECT_FLOAT_EQ(d->diamond(), diamonds);

    d->AddDailyTaskProgress(4, 1); // exactly the row's progress; redrawn by the data event below
    view->RefreshUI();
    EXPECT_TRUE(it->collectable());
    EXPECT_TRUE(it->button->GetComponent<Button>()->interactable);
    EXPECT_EQ(it->progressTxt->text,
              std::to_string(buffs->progress()) + "/" + std::to_string(buffs->progress()));
    EXPECT_EQ(it->rewardTxt->text, GameExtension::KMB(static_cast<float>(buffs->diamind())));
    // No RefreshUI follows: the collect has to redraw the card itself for the next checks to hold.
    view->OnClickCollect(4);
    EXPECT_FLOAT_EQ(d->diamond(), diamonds + buffs->diamind());
    EXPECT_FALSE(it->button->gameObject()->activeSelf()) << "collected: the button is gone";
    EXPECT_TRUE(it->doneObj->activeSelf());
    view->OnClickCollect(4); // a second tap of the same task
    EXPECT_FLOAT_EQ(d->diamond(), diamonds + buffs->diamind());
    // Task 6 stands at 1 after one successful collect; the refused taps before and after it have
    // not raised the count.
    EXPECT_EQ(item(6)->progressTxt->text, "1/" + std::to_string(TableDailyTask::Get(6)->progress()));

    // Logging in is done on every new day; the coin task pays the level's coins.
    EXPECT_TRUE(item(1)->collectable());
    EXPECT_EQ(item(2)->rewardTxt->text,
              GameExtension::KMB(static_cast<float>(d->GetDailyTaskRewardValue(2))));
}

TEST_F(DailyScreens, EveryUpgradeCountsForTheUpgradeTaskEvenBeforeTheDaysFirstVisit) {
    // A new player upgrades (as the first-battle hints ask) before ever opening the tasks.
    d->localData().coin = 1e7f;
    // The last two purchases need a weapon to upgrade, and the large coin balance has to cover all
    // six.
    d->localData().weaponId = 1;
    const struct {
        const char* name;
        std::function<void()> buy;
    } upgrades[] = {
        {"fire power", [&] { d->FirePowerUp(); }},
        {"fire speed", [&] { d->FireSpeedUp(); }},
        {"coin value", [&] { d->CoinValueLevelUp(); }},
        {"coin income", [&] { d->CoinIncomeLevelUp(); }},
        {"weapon power", [&] { d->WeaponPowerLevelUp(); }},
        {"weapon speed", [&] { d->WeaponSpeedLevelUp(); }},
    };
    // Parses the saved text afresh at each call, so it sees what reached the store and not the
    // proxy's copy. The key is "3" because JSON object keys are strings, and a missing map or key
    // counts as 0.
    auto stored = [] {
        return nlohmann::json::parse(PlayerPrefs::Default().GetString("Tavrine.DailyTaskData", "{}"))
            .value("taskMap", nlohmann::json::object())
            .value("3", 0);
    };
    int bought = 0;
    for (const auto& u : upgrades) {
        u.buy();
        ++bought;
        EXPECT_EQ(d->GetDailyTaskProgress(3), bought) << u.name;
        EXPECT_EQ(stored(), bought) << u.name << ": saved at once";
    }
    const TableDailyTask* row = TableDailyTask::Get(3);
    ASSERT_NE(row, nullptr);
    // The first opening of a day resets old tasks, but progress already made on this same day has
    // to survive it.
    auto* view = UIManager::Open<DailyTaskView>(UILayer::Common); // the day's first visit
    auto item = [&] {
        for (GameObject* go : view->taskGroup->itemList)
            if (auto* it = go->GetComponent<DailyTaskItem>(); it && it->id == 3) return it;
        return static_cast<DailyTaskItem*>(nullptr);
    };
    ASSERT_NE(item(), nullptr);
    EXPECT_EQ(d->GetDailyTaskProgress(3), bought);
    EXPECT_EQ(stored(), bought);
    EXPECT_TRUE(item()->collectable());
    // The shown count stops at the target: six upgrades against a target of 5 would read 5/5,
    // though the record keeps 6.
    EXPECT_EQ(item()->progressTxt->text,
              std::to_string(row->progress()) + "/" + std::to_string(row->progress()));
    view->Close();

    // The next day starts from nothing, and its first upgrade counts on the new day.
    NextDay();
    // Bought before the tasks are opened, so the purchase itself must drop yesterday's six.
    // Otherwise the store would hold 7 instead of 1.
    d->FirePowerUp();
    EXPECT_EQ(stored(), 1);
    // The lookup still goes through the earlier view pointer, which relies on this opening reusing
    // the same instance.
    UIManager::Open<DailyTaskView>(UILayer::Common);
    EXPECT_EQ(item()->progressTxt->text, std::to_string(1) + "/" + std::to_string(row->progress()));
    EXPECT_FALSE(item()->collectable());
}

} // namespace
} // namespace tavrine::test
