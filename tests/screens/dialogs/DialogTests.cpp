// Settings, the rating prompt and its links, the doubled income collection, the VIP page, the
// version and maintenance notices.
#include "DialogFixture.h"
#include "support/PaidAds.h"

#include "ads/BaseAdsManager.h"
#include "data/GameClock.h"
#include "data/records/Option.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Text.h"
#include "engine/render/UISpace.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "screens/ScreenBot.h"
#include "screens/daily/DailyTaskItem.h"
#include "screens/daily/DailyTaskView.h"
#include "screens/dialogs/DialogScreenTypes.h"
#include "screens/dialogs/EnergyView.h"
#include "screens/dialogs/ExchangeView.h"
#include "screens/dialogs/IncomeCollectView.h"
#include "screens/dialogs/MaintenanceView.h"
#include "screens/dialogs/OptionView.h"
#include "screens/dialogs/RateStarItem.h"
#include "screens/dialogs/RateView.h"
#include "screens/dialogs/VersionUpdateView.h"
#include "screens/dialogs/VipRewardItem.h"
#include "screens/dialogs/VipView.h"
#include "screens/home/MainView.h"
#include "screens/home/NavigationView.h"
#include "screens/upgrade/AircraftUpgradeView.h"
#include "screens/upgrade/LevelPanel.h"
#include "services/AudioManager.h"
#include "support/Records.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "ui/ButtonPro.h"
#include "ui/ContentGroup.h"
#include "ui/GameExtension.h"
#include "ui/RadioBase.h"

#include <limits>

namespace tavrine {
namespace test {
namespace {

// Opens dialogs on the top layer, presses their buttons or calls their click handlers, and checks
// what they show, save, pay or link to. A dialog reads its records when it opens, so tests write
// records or move the clock first and open afterwards. Several tests close a dialog, open it again
// and go on using the first pointer, which works because the UI manager keeps a closed view and
// hands back the same one. The clock, the language, the toast queue and the advert manager are
// shared state, so a test sets what it needs of them before it looks at the result.
class Dialogs : public DialogFixture {
protected:
    // The advert manager is a static pointer and would outlive the test that installed it.
    // Clearing it gives the next test a game without adverts, which the first half of the doubled
    // income test depends on.
    void TearDown() override {
        BaseAdsManager::INSTANCE = nullptr;
        DialogFixture::TearDown();
    }
    static PaidAds* InstallAds() { return PaidAds::Install(); }
};

TEST_F(Dialogs, SettingsSwitchMutesThePlayersAndIsSaved) {
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio->MusicPlayer(), nullptr);
    OptionView* view = OpenTop<OptionView>();
    ASSERT_NE(view, nullptr);
    // Index 1 is the on face of the switch and index 0 the off face.
    EXPECT_EQ(view->musicRadio->index(), 1);
    EXPECT_EQ(view->version->text, LT::Get("VERSION") + ": " + Platform::version());
    EXPECT_EQ(view->languageDropdown->options, (std::vector<std::string>{"English", "简体中文"}));
    EXPECT_EQ(view->languageDropdown->value(), 0);

    // Tapping the switch itself: music and sound go off together.
    view->musicBtn->onClick.Invoke();
    // The stored strings are checked as well as the switch, since a switch that only changed its
    // look would forget the choice at the next start.
    EXPECT_EQ(PlayerPrefs::Default().GetString("Music", ""), "False");
    EXPECT_EQ(PlayerPrefs::Default().GetString("Sound", ""), "False");
    EXPECT_EQ(view->musicRadio->index(), 0);
    // The switch shows its off face.
    GameObject* sw = view->musicRadio->gameObject();
    EXPECT_TRUE(sw->Find("Off")->activeSelf());
    EXPECT_FALSE(sw->Find("On")->activeSelf());
    // Music, fire music and sound have separate players, so one that was left out of the switch
    // would go on playing.
    EXPECT_TRUE(audio->MusicPlayer()->mute());
    EXPECT_TRUE(audio->FireMusicPlayer()->mute());
    EXPECT_TRUE(audio->SoundPlayer()->mute());

    view->vibrationBtn->onClick.Invoke();
    EXPECT_FALSE(Option::vibration());
    EXPECT_EQ(view->vibraitonRadio->index(), 0);

    // Reopened later, the dialog shows what was saved; switching back unmutes.
    view->Close();
    // The returned pointer is not kept: the lines below read the old one, so they also need the
    // reopened dialog to be the same object.
    OpenTop<OptionView>();
    EXPECT_EQ(view->musicRadio->index(), 0);
    view->musicBtn->onClick.Invoke();
    // One tap has to bring back both settings, because the same switch turned both off.
    EXPECT_TRUE(Option::music() && Option::sound());
    EXPECT_FALSE(audio->MusicPlayer()->mute());
    EXPECT_FALSE(audio->SoundPlayer()->mute());
}

// A finger press and release at the centre of what is drawn, through the event system.
void PressCentreOf(const GameObject* target) {
    Vector2 corners[4];
    target->rectTransform().GetWorldCorners(corners);
    // Corners 0 and 2 lie on a diagonal, so their average is the centre: (0, 0) and (200, 100)
    // give (100, 50). The corners are in world space and the event system takes screen positions,
    // hence the conversion.
    const Vector2 centre =
        UISpace::WorldToScreen({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    EventSystem::PointerDown(-1, centre);
    EventSystem::PointerUp(-1, centre);
}

// Three kinds of text are followed through a language change: labels with a key, text written by
// code on screens that are open, and text on a screen that is closed but cached.
TEST_F(Dialogs, ChosenLanguageShowsAtOnceOnOpenAndCachedScreens) {
    UIManager::Open<MainView>(UILayer::Common);
    UIManager::Open<NavigationView>(UILayer::Top);
    // The settings button is on the bar, so an upgrade screen can be open under the dialog.
    auto* upgrade = UIManager::Open<AircraftUpgradeView>(UILayer::Common);
    // Seen once in English, then left in the cache.
    auto* tasks = UIManager::Open<DailyTaskView>(UILayer::Common);
    // The pointer stays in use after the close. The loop opens the same cached screen again and
    // reads its texts through it.
    tasks->Close();
    OptionView* view = OpenTop<OptionView>();
    Frames(0.1f);
    // The label is looked up once and read after each change, so the new language has to reach the
    // existing object without the main screen being opened again.
    const Text* dailyLabel = UIManager::Find(MainView::StaticType())
                                 ->gameObject()
                                 ->Find("Left/DailySign/Label")
                                 ->GetComponent<Text>();
    ASSERT_NE(dailyLabel, nullptr);
    EXPECT_EQ(dailyLabel->text, "Daily Sign-in");
    const std::string version = ": " + Platform::version();

    struct Step {
        int item;
        const char* tag;
        const char* dailySign;   // a keyed label on the main screen behind the dialog
        const char* versionWord; // written by the dialog's own code
        const char* firePower;   // written by an open screen's code
        const char* loginTask;   // a text a closed screen writes when it opens again
        const char* tasksTitle;
    };
    // Chinese comes first because the game starts in English. The second step then goes back, so
    // both steps are real changes.
    const Step steps[] = {{1, "cn", "每日签到", "版本", "火力", "今日登录", "每日任务"},
                          {0, "en", "Daily Sign-in", "Version", "Fire Power", "Log in today", "Daily Tasks"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tag);
        // The list exists only while the dropdown is expanded, so the press that opens it and a
        // few frames must come before an item can be found and pressed.
        PressCentreOf(view->languageDropdown->gameObject());
        Frames(0.05f);
        ASSERT_TRUE(view->languageDropdown->isExpanded());
        PressCentreOf(view->languageDropdown->list()->Find("Item " + std::to_string(step.item)));
        Frames(1.0f / 60);
        EXPECT_FALSE(view->languageDropdown->isExpanded());
        // The saved tag, the option in memory and the selected row are checked apart, since each
        // could be updated without the others.
        EXPECT_EQ(PlayerPrefs::Default().GetString("Language", ""), step.tag);
        EXPECT_EQ(Option::language(), step.tag);
        EXPECT_EQ(view->languageDropdown->value(), step.item);
        EXPECT_EQ(view->version->text, step.versionWord + version);
        EXPECT_EQ(dailyLabel->text, step.dailySign);
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix and leaves the level that follows it free.
        EXPECT_EQ(upgrade->levelPanel->firePowerLevelText->text.rfind(step.firePower, 0), 0u)
            << upgrade->levelPanel->firePowerLevelText->text;

        // The settings dialog is closed before the task screen opens, and opened again at the end
        // of the pass so that the next step finds its dropdown.
        view->Close();
        UIManager::Open<DailyTaskView>(UILayer::Common);
        const auto* first = tasks->taskGroup->itemList.at(0)->GetComponent<DailyTaskItem>();
        EXPECT_EQ(first->descriptTxt->text, step.loginTask) << "right on opening, before any frame";
        EXPECT_EQ(tasks->gameObject()->Find("Panel/Header/Title")->GetComponent<Text>()->text,
                  step.tasksTitle);
        tasks->Close();
        OpenTop<OptionView>();
    }
}

TEST_F(Dialogs, RatingNeedsAStarThenEndsThePromptForGood) {
    struct Case {
        int star;
        std::string link;
    };
    // Stars count from 0, so 3 is the fourth star and still leads to the feedback mail. Only 4,
    // the fifth, leads to the store page.
    for (const Case& c : {Case{3, DialogLinks::FeedbackMail()}, Case{0, DialogLinks::FeedbackMail()},
                          Case{4, DialogLinks::StorePage()}}) {
        // The case before has set this flag and saved it, so it is cleared in the saved record
        // too, or the check after the first tap would fail.
        d->localData().isRateOver = false;
        d->SaveLocalData();
        links.clear();
        ToastView::ResetQueue();
        RateView* view = OpenTop<RateView>();
        ASSERT_NE(view, nullptr);
        // With no star chosen the tap gives a toast and nothing else: the dialog stays, and the
        // prompt is not marked as finished.
        view->OnClickRate();
        EXPECT_EQ(Toasts(), std::vector<std::string>{LT::Get("TAP_STAR_TO_RATE")});
        EXPECT_TRUE(IsOpen(view));
        EXPECT_FALSE(d->localData().isRateOver);

        view->SelectStar(c.star);
        view->OnClickRate();
        EXPECT_EQ(links, std::vector<std::string>{c.link}) << c.star;
        EXPECT_FALSE(IsOpen(view));
        // Reading the records back from storage shows that the flag was written there and not just
        // set in memory.
        ReloadRecords();
        EXPECT_TRUE(d->localData().isRateOver) << "saved";
    }
}

TEST_F(Dialogs, RateStarsLightUpToTheOneTappedAndLaterOnlyCloses) {
    RateView* view = OpenTop<RateView>();
    ASSERT_EQ(view->stars->itemList.size(), 5u);
    // Takes a fresh reading of the lit stars at each call, so the same helper serves before the
    // tap, after it and after reopening.
    auto lit = [&] {
        std::vector<bool> on;
        for (GameObject* star : view->stars->itemList)
            on.push_back(star->GetComponent<RateStarItem>()->forward->activeSelf());
        return on;
    };
    EXPECT_EQ(lit(), std::vector<bool>(5, false));
    // A tap on the third star goes through the star's own button.
    view->stars->itemList[2]->GetComponent<Button>()->onClick.Invoke();
    // The value is the index of the tapped star, so 2 means three lit stars: 0, 1 and 2.
    EXPECT_EQ(view->rateStars(), 2);
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true, false, false}));
    // Closing without rating leaves the flag unset, so the prompt can come back later.
    view->OnClickClose();
    EXPECT_FALSE(IsOpen(view));
    EXPECT_FALSE(d->localData().isRateOver);
    EXPECT_TRUE(links.empty());
    // Back again at the next listed level with no star chosen.
    OpenTop<RateView>();
    // The cached view still held 2 from the last visit. Opening has to reset it to -1, or a tap on
    // the rate button would send a rating nobody chose.
    EXPECT_EQ(view->rateStars(), -1);
    EXPECT_EQ(lit(), std::vector<bool>(5, false));
}

// Bytes outside letters, digits and "-._~" become a percent sign and two hex digits. The work goes
// byte by byte over UTF-8, so "é" turns into two groups, %C3%A9, and a Chinese character into
// three.
TEST_F(Dialogs, MailLinkEncodesWhatItCarries) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Tavrine Feedback", "Tavrine%20Feedback"},
        {"a&b?c=d#e", "a%26b%3Fc%3Dd%23e"},
        {"100% fun/1+1", "100%25%20fun%2F1%2B1"},
        {"Café 游戏", "Caf%C3%A9%20%E6%B8%B8%E6%88%8F"},
        {"safe-._~", "safe-._~"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(DialogLinks::UrlEncode(in), out) << in;
    // The second argument lists characters to leave as they are. The mail address needs it,
    // because its "@" has to stay readable in the link.
    EXPECT_EQ(DialogLinks::UrlEncode("a b@c.d", "@"), "a%20b@c.d");
    EXPECT_EQ(DialogLinks::FeedbackMail(),
              "mailto:" + DialogLinks::UrlEncode(DialogLinks::supportMail(), "@") +
                  "?subject=" + DialogLinks::UrlEncode(DialogLinks::productName()) + "%20Feedback");
    EXPECT_EQ(DialogLinks::StorePage(), "market://details?id=" + Platform::identifier());
    // The base address and the path must meet with a single slash, whichever of them brings it.
    EXPECT_EQ(DialogLinks::MaintenancePage().find("//VersionCheck"), std::string::npos);
    EXPECT_TRUE(DialogLinks::MaintenancePage().ends_with("/VersionCheck/index.html"));
}

TEST_F(Dialogs, IncomeIsDoubledOnlyWhenTheAdvertPays) {
    SetWallet(0, 0, 0);
    d->coinIncomeTotal(); // starts the pool
    // The clock goes 60 seconds beyond the longest collecting time. The seconds are made a 64-bit
    // integer before they are multiplied, since tick counts are too large for a float to hold
    // exactly.
    GameClock::SetNow(now + static_cast<int64_t>(CT::table().coinIncomeMaxDuration() + 60) *
                                GameClock::kTicksPerSecond);
    const float pool = d->coinIncomeTotal();
    ASSERT_GT(pool, 0);

    IncomeCollectView* view = OpenTop<IncomeCollectView>();
    EXPECT_EQ(view->normal->text, GameExtension::KMB(pool));
    EXPECT_EQ(view->rewards->text, GameExtension::KMB(2 * pool));
    // No advert to show: a toast, and the coins stay in the pool.
    view->OnClickReward();
    EXPECT_EQ(Toasts(), std::vector<std::string>{LT::Get("AD_PLAY_FAILED")});
    EXPECT_FLOAT_EQ(d->coin(), 0);
    EXPECT_TRUE(IsOpen(view));

    PaidAds* ads = InstallAds();
    // Showing the advert and being paid for it are two steps. The click only starts the advert,
    // and the coins arrive when Pay reports that it was watched.
    view->OnClickReward();
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(BaseAdsManager::rewardType, RewardType::GetIdleBonus);
    EXPECT_FLOAT_EQ(d->coin(), 0) << "nothing before the advert pays";
    ads->Pay();
    EXPECT_FLOAT_EQ(d->coin(), 2 * pool);
    EXPECT_FALSE(IsOpen(view));
    // Paying empties the pool, so the same income cannot be collected a second time.
    EXPECT_FLOAT_EQ(d->coinIncomeTotal(), 0);
}

TEST_F(Dialogs, IncomeTakenPlainIsNotPaidAgainByALateAdvert) {
    SetWallet(0, 0, 0);
    d->coinIncomeTotal();
    GameClock::SetNow(now + 3600 * GameClock::kTicksPerSecond);
    const float pool = d->coinIncomeTotal();
    PaidAds* ads = InstallAds();
    IncomeCollectView* view = OpenTop<IncomeCollectView>();
    // The order matters: the advert is started first and is still running when the plain amount is
    // taken and the dialog closes.
    view->OnClickReward();
    view->OnClickReceive();
    EXPECT_FLOAT_EQ(d->coin(), pool);
    EXPECT_FALSE(IsOpen(view));
    // Another hour fills the pool again. Without it a late payment would double an empty pool, and
    // the test would pass even if the payment went through.
    GameClock::SetNow(now + 7200 * GameClock::kTicksPerSecond);
    ads->Pay();
    EXPECT_FLOAT_EQ(d->coin(), pool);
}

TEST_F(Dialogs, IncomeEffectCoinsStayBetweenOneAndFifteen) {
    // One effect coin stands for the income of one refresh period, so the amount divided by this
    // value gives the number of coins before the limits.
    const float perPeriod = CT::table().coinIncomeRefreshCD() * d->coinIncome();
    ASSERT_GT(perPeriod, 0);
    EXPECT_EQ(IncomeCollectView::EffectCoins(0), 1);
    // 7.5 periods give 7 coins: the fraction is dropped, not rounded up.
    EXPECT_EQ(IncomeCollectView::EffectCoins(perPeriod * 7.5f), 7);
    EXPECT_EQ(IncomeCollectView::EffectCoins(perPeriod * 1000), 15);
    // Converting infinity to an integer is undefined in C++, so the upper limit has to be applied
    // while the value is still a float.
    EXPECT_EQ(IncomeCollectView::EffectCoins(std::numeric_limits<float>::infinity()), 15);
}

// The button's index follows the state: 0 without a subscription, 1 with today's diamonds waiting,
// 2 once they are taken.
TEST_F(Dialogs, VipPageFollowsTheSubscriptionAndItsDailyDiamonds) {
    SetWallet(0, 0, 0);
    VipView* view = OpenTop<VipView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->rewardGroup->itemList.size(), 5u);
    EXPECT_EQ(view->rewardGroup->itemList[4]->GetComponent<VipRewardItem>()->text->text,
              LT::Get("vipRewardRevival"));
    EXPECT_EQ(view->radioBtn->index(), 0);
    EXPECT_FALSE(view->expirationObj->activeSelf());

    view->OnClickReward();
    // Only the last toast is compared, because the queue is not reset between the clicks of this
    // test.
    EXPECT_EQ(Toasts().back(), "Already Received");
    d->OnPurchaseSuccess(VipView::kVipShopRow, now); // as the store reports a completed purchase
    ASSERT_TRUE(d->IsVip());
    // No frame has run since the purchase, so the open page must have been told of it directly.
    EXPECT_EQ(view->radioBtn->index(), 1);
    EXPECT_TRUE(view->expirationObj->activeSelf());
    EXPECT_EQ(view->expirationTime->text, VipView::FormatTicks(d->VipExpirationDate()));
    view->OnClickVip();
    EXPECT_EQ(Toasts().back(), "Already VIP");

    view->OnClickReward();
    EXPECT_FLOAT_EQ(d->diamond(), 5);
    EXPECT_EQ(view->radioBtn->index(), 2);
    // A second claim on the same day adds nothing: the balance stays at 5.
    view->OnClickReward();
    EXPECT_FLOAT_EQ(d->diamond(), 5);

    // The subscription runs out while the page is up.
    GameClock::SetNow(d->VipExpirationDate() + GameClock::kTicksPerSecond);
    // Running out raises no event of its own here. The page notices it when a frame runs, with the
    // clock one second past the end.
    RunFrame(1.0 / 60);
    EXPECT_EQ(view->radioBtn->index(), 0);
    EXPECT_FALSE(view->expirationObj->activeSelf());
}

TEST_F(Dialogs, TicksReadAsALocalDateAndTime) {
    // Single digits are padded with a zero, so 3, 9 and 5 read as 03, 09 and 05.
    EXPECT_EQ(VipView::FormatTicks(GameClock::Ticks(2026, 3, 10, 12, 5, 9)), "2026-03-10 12:05:09");
    EXPECT_EQ(VipView::FormatTicks(GameClock::Ticks(2024, 2, 29, 23, 59, 59)), "2024-02-29 23:59:59");
    // Tick 0 is the first moment of year 1, not 1970.
    EXPECT_EQ(VipView::FormatTicks(0), "0001-01-01 00:00:00");
}

TEST_F(Dialogs, VersionsCompareByNumberNotByText) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // As text "0.9.0" would come after "0.10.0", but 9 is less than 10. A missing part counts as
    // 0, so "1.0" equals "1.0.0", and so does a part that is no number.
    for (const Case& c : {Case{"0.1.0", "0.1.0", 0}, Case{"0.9.0", "0.10.0", -1}, Case{"1.0", "1.0.0", 0},
                          Case{"2.0.1", "2.0", 1}, Case{"1.x.0", "1.0.0", 0}, Case{"", "0.0.1", -1}}) {
        const int r = VersionUpdateView::CompareVersion(c.a, c.b);
        // Only the sign of the result has a meaning, so any positive value is reduced to 1 and any
        // negative one to -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST_F(Dialogs, VersionNoticeForcesOrOffersTheUpdate) {
    const std::string v = Platform::version();
    // The running version is below the minimum, so the update is forced and the text names the
    // minimum, not the latest version.
    d->localData().minVersion = "99.0.0";
    d->localData().latestVersion = "99.1.0";
    VersionUpdateView* view = OpenTop<VersionUpdateView>();
    EXPECT_EQ(view->content->text, LT::Get("UPDATE_CONTENT_FORCE", v, "99.0.0"));
    EXPECT_TRUE(view->cancelBtn->isGrey());
    // The handler is called directly, past the grey button, so it has to refuse by itself.
    view->OnClickCancel();
    EXPECT_TRUE(IsOpen(view)) << "a forced update cannot be put off";
    view->OnClickConfirm();
    EXPECT_EQ(links, std::vector<std::string>{DialogLinks::StorePage()});
    view->Close();

    // Now the running version meets the minimum but is behind the latest. The text names 99.1.0,
    // and cancelling is allowed.
    d->localData().minVersion = "0.0.1";
    OpenTop<VersionUpdateView>();
    EXPECT_EQ(view->content->text, LT::Get("UPDATE_CONTENT", v, "99.1.0"));
    EXPECT_TRUE(VersionUpdateView::UpdateDue());
    view->OnClickCancel();
    EXPECT_FALSE(IsOpen(view));
}

TEST_F(Dialogs, MaintenanceNoticeCountsDownAndQuitsAfterTenSeconds) {
    MaintenanceView* view = OpenTop<MaintenanceView>();
    EXPECT_EQ(view->secondText->text, "Game will CLOSE in 10 seconds");
    // 10 - 4.5 leaves 5.5 seconds, shown rounded up as 6. The bar is not rounded and stands at 5.5
    // / 10 = 0.55.
    Frames(4.5f);
    EXPECT_EQ(view->secondText->text, "Game will CLOSE in 6 seconds");
    // The text is written anew as frames run, so a language change shows after one frame without
    // reopening.
    LT::SetLanguage(LT::TAG_CN);
    Frames(1.0f / 60);
    EXPECT_EQ(view->secondText->text, "游戏将在6秒后关闭");
    LT::SetLanguage(LT::TAG_EN);
    EXPECT_NEAR(view->fill->value(), 0.55f, 0.01f);
    EXPECT_FALSE(Platform::quitRequested());
    view->OnClickWebsite();
    EXPECT_EQ(links, std::vector<std::string>{DialogLinks::MaintenancePage()});
    // Together with the frames above this makes about 10.1 seconds, just past the limit. Opening
    // the website has not stopped the countdown.
    Frames(5.6f);
    EXPECT_TRUE(Platform::quitRequested());
    // The counter stops at exactly 0 and does not go below it.
    EXPECT_EQ(view->closeCD, 0);
}

TEST_F(Dialogs, TheDemoPlayerPutsTheRatingOffAndTakesTheIdleCoins) {
    RegisterDialogScreenTypes();
    // The bot answers dialogs as frames pass, so it is installed before any of them opens.
    ScreenBot::Install();
    SetWallet(0, 0, 0);
    d->coinIncomeTotal();
    GameClock::SetNow(now + 3600 * GameClock::kTicksPerSecond);
    const float pool = d->coinIncomeTotal();
    // A braced list is evaluated from left to right, so the dialogs open in the order written.
    std::vector<ViewBase*> views{OpenTop<RateView>(),     OpenTop<IncomeCollectView>(), OpenTop<OptionView>(),
                                 OpenTop<ExchangeView>(), OpenTop<EnergyView>(),        OpenTop<VipView>()};
    // Each is answered in turn once it has been up a moment, and none stays open.
    Frames(views.size() * 1.5f);
    for (ViewBase* v : views)
        EXPECT_FALSE(IsOpen(v)) << v->GetType().name();
    EXPECT_FALSE(d->localData().isRateOver);
    EXPECT_TRUE(links.empty());
    // The plain amount was taken: twice the pool would mean the bot had gone for the advert.
    EXPECT_FLOAT_EQ(d->coin(), pool);
}

} // namespace
} // namespace test
} // namespace tavrine
