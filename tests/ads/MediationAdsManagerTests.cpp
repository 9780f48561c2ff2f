// The ads manager's rules over a scripted network.
#include "AdsFixture.h"

#include "ads/Banner.h"
#include "ads/LocalRemoteSettings.h"
#include "ads/RemoteConfig.h"
#include "ads/ThreadedCallback.h"
#include "ads/UIAds.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Text.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <thread>

namespace tavrine::test {
namespace {

using Ads = AdsFixture;

// Tallies one format in the fake network's log of shows. The log grows for as long as a fake
// lives, so the tests compare running totals: a second show reads as 2, and a refused one leaves
// the number as it was.
int Shows(const FakeNetwork& n, AdFormat f) {
    int count = 0;
    for (const auto& s : n.shows)
        count += s.first == f;
    return count;
}

// The request lives in two shared fields, the static reward type and the stored callback.
// ShowRewardAds fills them, the worker's report waits for a frame on the main thread, and that
// frame pays and sets the type back to Null.
TEST_F(Ads, RewardFromAWorkerThreadIsPaidOnceOnTheMainThreadAfterTheCallback) {
    MakeManager();
    fake->ready[AdFormat::Rewarded] = true;
    ASSERT_TRUE(ads->RewardedAdsIsReady());

    int paid = 0;
    std::thread::id payer;
    ads->ShowRewardAds(RewardType::ReviveNow, [&] {
        ++paid;
        payer = std::this_thread::get_id();
    });
    ASSERT_EQ(Shows(*fake, AdFormat::Rewarded), 1);
    EXPECT_EQ(fake->shows.back().second, "Revive_Now");

    // Displayed and hidden pay nothing: only the reward callback does.
    fake->FromWorker([](AdNetworkListener& l) { l.OnAdDisplayed(AdFormat::Rewarded); });
    RunFrame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Both reports arrive before a frame runs. The first one handled uses up the request, so the
    // second finds the type at Null and counts as a reward nobody asked for.
    fake->FromWorker([](AdNetworkListener& l) {
        l.OnAdReceivedReward(AdFormat::Rewarded);
        l.OnAdReceivedReward(AdFormat::Rewarded); // some networks report twice
    });
    EXPECT_EQ(paid, 0); // never on the network's thread
    // Raised to 12 by hand so that the check below can only pass through a reset: three frames add
    // about 0.05 s, which stays under the 0.1 limit.
    ads->loopInterstitialTimer = 12;
    RunFrames(3);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(payer, std::this_thread::get_id());
    EXPECT_EQ(BaseAdsManager::rewardType, RewardType::Null);
    EXPECT_LT(ads->loopInterstitialTimer, 0.1f);

    fake->FromWorker([](AdNetworkListener& l) { l.OnAdHidden(AdFormat::Rewarded); });
    RunFrame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(fake->loads[AdFormat::Rewarded].empty()); // the next one is loading
    EXPECT_TRUE(HasAdEvent("Show", "RewardedVideo", "Revive_Now"));
}

TEST_F(Ads, RewardWithoutARequestPaysNothingButRestartsTheCooldown) {
    MakeManager();
    int paid = 0;
    // A callback is in place here but the type is Null. The type decides whether a reward is owed,
    // so a callback left from an earlier request is not paid.
    ads->rewardCallback = [&] { ++paid; };
    BaseAdsManager::rewardType = RewardType::Null;
    Frames(5);
    ASSERT_GT(ads->loopInterstitialTimer, 4.0f);
    fake->FromWorker([](AdNetworkListener& l) { l.OnAdReceivedReward(AdFormat::Rewarded); });
    RunFrames(3);
    EXPECT_EQ(paid, 0);
    EXPECT_LT(ads->loopInterstitialTimer, 0.1f);
}

TEST_F(Ads, NormalInterstitialWaitsForTheCooldownAndRestartsIt) {
    MakeManager();
    fake->ready[AdFormat::Interstitial] = true;
    ASSERT_FLOAT_EQ(ads->LoopInterstitialCD, 30);
    // 29 s is short of the 30 s cool-down, and the further 1.5 s brings the timer to about 30.5,
    // so the two calls sit on either side of the limit.
    Frames(29);
    ads->ShowNormalInterstitial();
    EXPECT_EQ(Shows(*fake, AdFormat::Interstitial), 0);
    Frames(1.5f);
    ads->ShowNormalInterstitial();
    EXPECT_EQ(Shows(*fake, AdFormat::Interstitial), 1);
    ads->ShowNormalInterstitial(); // the timer started over
    EXPECT_EQ(Shows(*fake, AdFormat::Interstitial), 1);
    // Showing it directly ignores the cool-down.
    ads->ShowInterstitialDirectly();
    EXPECT_EQ(Shows(*fake, AdFormat::Interstitial), 2);
}

TEST_F(Ads, EarlyLevelsUseTheLongerCooldownAndAChangeRestartsTheTimer) {
    MakeManager();
    ads->adsInfoSetting.preinstalledSp = true;
    ads->SetCurrentLevel(3);
    RunFrame();
    EXPECT_FLOAT_EQ(ads->LoopInterstitialCD, 90);
    // After 40 s under the 90 s cool-down the timer is already past 30. Without the restart, the
    // switch to the shorter cool-down at level 15 would let an interstitial through at once.
    Frames(40);
    ads->SetCurrentLevel(15);
    RunFrame();
    EXPECT_FLOAT_EQ(ads->LoopInterstitialCD, 30);
    EXPECT_LT(ads->loopInterstitialTimer, 0.1f);
    EXPECT_EQ(PlayerPrefs::Default().GetInt("AdCurrentLevel", 0), 15);
}

TEST_F(Ads, PreinstalledThresholdsCountLevelsOrMinutesOfPlay) {
    MakeManager();
    fake->ready[AdFormat::Interstitial] = true;
    ads->adsInfoSetting.preinstalled = true;
    ads->adsInfoSetting.adsStartModel = true; // minutes of play
    // 100 s is well past the cool-down, so play time alone decides: 299 s is just short of five
    // minutes and is refused, 300 s is exactly five and is let through.
    ads->loopInterstitialTimer = 100;
    ads->GameTime = 299;
    ads->ShowNormalInterstitial();
    EXPECT_EQ(Shows(*fake, AdFormat::Interstitial), 0);
    ads->GameTime = 300;
    ads->ShowNormalInterstitial();
    EXPECT_EQ(Shows(*fake, AdFormat::Interstitial), 1);

    ads->adsInfoSetting.adsStartModel = false; // levels
    ads->HideBanner();
    ads->SetCurrentLevel(5);
    ads->ShowBanner();
    EXPECT_FALSE(fake->bannerShown);
    ads->SetCurrentLevel(6);
    ads->ShowBanner();
    EXPECT_TRUE(fake->bannerShown);
}

TEST_F(Ads, TheBannerCountsAsShowingOnlyWhileLoadedAndAskedToShow) {
    MakeManager();
    // Asking is not enough: BannerShowing also needs a finished load. The bottom inset follows the
    // same state, above zero once both hold and zero again after hiding.
    ads->ShowBanner(true);
    EXPECT_FALSE(ads->BannerShowing()) << "not loaded yet";
    fake->FromWorker([](AdNetworkListener& l) { l.OnAdLoaded(AdFormat::Banner); });
    RunFrame();
    EXPECT_TRUE(ads->BannerShowing());
    EXPECT_GT(Banner::ShownInsets().bottom, 0);
    ads->HideBanner(true); // the player's hide button
    EXPECT_FALSE(ads->BannerShowing());
    EXPECT_EQ(Banner::ShownInsets().bottom, 0);
    ads->ShowBanner(true);
    EXPECT_TRUE(ads->BannerShowing());
    fake->FromWorker([](AdNetworkListener& l) { l.OnAdLoadFailed(AdFormat::Banner, 204); });
    RunFrame();
    EXPECT_FALSE(ads->BannerShowing()) << "a failed reload leaves no banner on screen";
}

TEST_F(Ads, FailedLoadsRetryWithDoublingWaitsUpToAMinuteAndASuccessResetsTheCount) {
    // The wait is two to the power of the attempt, with the exponent held at 6: attempt 4 gives 16
    // s, 6 gives 64 s, and 9 still gives 64 s.
    for (auto [attempt, wait] :
         std::vector<std::pair<int, float>>{{1, 2}, {4, 16}, {5, 32}, {6, 64}, {9, 64}})
        EXPECT_FLOAT_EQ(MediationAdsManager::RetryDelay(attempt), wait) << attempt;

    MakeManager();
    const size_t before = fake->loads[AdFormat::Interstitial].size();
    fake->FromWorker([](AdNetworkListener& l) { l.OnAdLoadFailed(AdFormat::Interstitial, 204); });
    RunFrame();
    EXPECT_EQ(ads->retryAttempt, 1);
    // 1.9 s and then 2.1 s bracket the 2 s wait of the first attempt: no load before it, exactly
    // one after.
    Frames(1.9f);
    EXPECT_EQ(fake->loads[AdFormat::Interstitial].size(), before);
    Frames(0.2f);
    EXPECT_EQ(fake->loads[AdFormat::Interstitial].size(), before + 1);
    EXPECT_TRUE(HasAdEvent("FailedShow", "Interstitial", "Interstitial"));

    // Rewarded failures share the count; any success clears it.
    fake->FromWorker([](AdNetworkListener& l) { l.OnAdLoadFailed(AdFormat::Rewarded, 204); });
    RunFrame();
    EXPECT_EQ(ads->retryAttempt, 2);
    fake->FromWorker([](AdNetworkListener& l) { l.OnAdLoaded(AdFormat::Rewarded); });
    RunFrame();
    EXPECT_EQ(ads->retryAttempt, 0);
}

TEST_F(Ads, ForcedCountdownShowsItsPanelThenTheAdvertAndStartsOver) {
    BaseAdsManager::FORCE_ADS = 8;
    MakeManager();
    BaseAdsManager::FORCE_ADS = 8; // after the settings were applied
    fake->ready[AdFormat::Interstitial] = true;
    ASSERT_NE(ads->uiAds, nullptr);
    ads->ShowForceInterstitial();
    EXPECT_TRUE(ads->crunning);
    GameObject* panel = ads->countDown;
    ASSERT_NE(panel, nullptr);
    // With 8 s on the clock, 2.9 s in leaves 5.1 s and the panel stays hidden. The text rounds the
    // remaining time up, so 3.9 s reads as "4".
    Frames(2.9f);
    EXPECT_FALSE(panel->activeSelf());
    Frames(1.2f); // 4.1 s: 3.9 s left
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->Find("Text")->GetComponent<Text>()->text, "4");
    Frames(3.95f);
    EXPECT_EQ(Shows(*fake, AdFormat::Interstitial), 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(ads->crunning); // the next countdown runs

    ads->StopForceInterstitial();
    EXPECT_FALSE(ads->crunning);
    EXPECT_FALSE(ads->resetforce);
    // Nine seconds would be enough for a whole 8 s countdown, so an unchanged total shows that the
    // stop really ended it.
    Frames(9);
    EXPECT_EQ(Shows(*fake, AdFormat::Interstitial), 1);
    BaseAdsManager::FORCE_ADS = 60;
}

TEST_F(Ads, AppOpenShowsOnlyWhileTheWindowIsOpenAndAgainOnReturn) {
    PlayerPrefs::Default().SetInt("MainScreenSeen", 1); // a returning player
    MakeManager();
    EXPECT_TRUE(ads->canOpenAd);
    fake->ready[AdFormat::AppOpen] = true;
    fake->FromWorker([](AdNetworkListener& l) { l.OnAdLoaded(AdFormat::AppOpen); });
    RunFrame();
    EXPECT_EQ(Shows(*fake, AdFormat::AppOpen), 1);
    EXPECT_FALSE(ads->canOpenAd);
    EXPECT_TRUE(ads->appopened);
    EXPECT_TRUE(HasAdEvent("Show", "Interstitial", "OpenApp"));

    // A later load while the window is closed shows nothing.
    fake->FromWorker([](AdNetworkListener& l) { l.OnAdLoaded(AdFormat::AppOpen); });
    RunFrame();
    EXPECT_EQ(Shows(*fake, AdFormat::AppOpen), 1);

    // Coming back from the background gives it another chance.
    EventBus::Dispatch(ApplicationPauseEvent{true});
    EventBus::Dispatch(ApplicationPauseEvent{false});
    EXPECT_EQ(Shows(*fake, AdFormat::AppOpen), 2);
    // ...except with the banner-hide builds.
    ads->adsInfoSetting.preinstalledSp = true;
    EventBus::Dispatch(ApplicationPauseEvent{true});
    EventBus::Dispatch(ApplicationPauseEvent{false});
    EXPECT_EQ(Shows(*fake, AdFormat::AppOpen), 2);
}

TEST_F(Ads, AppOpenWaitsUntilThePlayerHasSeenTheMainScreenAndNeverCoversABattle) {
    // The very first launch: the advert loads while the loading bar fills, and is not shown.
    MakeManager();
    // No MainScreenSeen value is stored here, which is what marks a first launch. The load still
    // uses up the start-up window, so it takes a new return from the background to bring the
    // advert.
    fake->ready[AdFormat::AppOpen] = true;
    fake->FromWorker([](AdNetworkListener& l) { l.OnAdLoaded(AdFormat::AppOpen); });
    RunFrame();
    EXPECT_EQ(Shows(*fake, AdFormat::AppOpen), 0) << "nothing covers the first loading bar";
    EXPECT_FALSE(ads->canOpenAd) << "the start-up window is over all the same";

    // Once the main screen has shown, a return from the background brings one.
    ads->OnMainScreen();
    EventBus::Dispatch(ApplicationPauseEvent{true});
    EventBus::Dispatch(ApplicationPauseEvent{false});
    RunFrame();
    EXPECT_EQ(Shows(*fake, AdFormat::AppOpen), 1);

    // A return in the middle of a battle: the advert waits, through later loads, for the main screen.
    bool battle = true;
    // The hook is static and holds a reference to the local flag, so it has to be cleared before
    // this test returns; a later call would read a dead variable.
    BaseAdsManager::isInBattle = [&] { return battle; };
    EventBus::Dispatch(ApplicationPauseEvent{true});
    EventBus::Dispatch(ApplicationPauseEvent{false});
    fake->FromWorker([](AdNetworkListener& l) { l.OnAdLoaded(AdFormat::AppOpen); });
    RunFrame();
    EXPECT_EQ(Shows(*fake, AdFormat::AppOpen), 1) << "no advert over a running battle";
    EXPECT_TRUE(ads->appOpenWaiting());
    battle = false;
    // The waiting advert is shown within OnMainScreen, without a frame, and the wait is cleared
    // with it. That is why the second call adds nothing.
    ads->OnMainScreen();
    EXPECT_EQ(Shows(*fake, AdFormat::AppOpen), 2) << "it shows when the main screen comes back";
    EXPECT_FALSE(ads->appOpenWaiting());
    ads->OnMainScreen();
    EXPECT_EQ(Shows(*fake, AdFormat::AppOpen), 2) << "once";

    // One advert for one return: an interstitial on the way back (the battle's result) takes its place.
    battle = true;
    EventBus::Dispatch(ApplicationPauseEvent{true});
    EventBus::Dispatch(ApplicationPauseEvent{false});
    EXPECT_TRUE(ads->appOpenWaiting());
    ads->ShowInterstitialDirectly();
    battle = false;
    ads->OnMainScreen();
    EXPECT_EQ(Shows(*fake, AdFormat::AppOpen), 2);
    EXPECT_FALSE(ads->canOpenAd);
    BaseAdsManager::isInBattle = nullptr;

    // The next launch remembers the main screen: its start-up advert shows.
    GameObject::Destroy(ads->gameObject());
    // The frame completes the destruction; a new manager that still found the old one would remove
    // itself. The stored MainScreenSeen survives, and the new fake starts an empty log, so the 1
    // below is this launch's own show.
    RunFrame();
    MakeManager();
    fake->ready[AdFormat::AppOpen] = true;
    fake->FromWorker([](AdNetworkListener& l) { l.OnAdLoaded(AdFormat::AppOpen); });
    RunFrame();
    EXPECT_EQ(Shows(*fake, AdFormat::AppOpen), 1);
}

TEST_F(Ads, ClosedProtectionWindowOrAMissingThresholdKeepsTheAppOpenAdvertBack) {
    PlayerPrefs::Default().SetInt("MainScreenSeen", 1); // a returning player
    MakeManager();
    ads->NotShowOpenAd();
    fake->ready[AdFormat::AppOpen] = true;
    ads->ShowAdIfReady();
    EXPECT_EQ(Shows(*fake, AdFormat::AppOpen), 0);

    // Below the preinstalled threshold the window stays open for a later try.
    ads->canOpenAd = true;
    ads->adsInfoSetting.preinstalled = true;
    ads->SetCurrentLevel(3);
    ads->ShowAdIfReady();
    EXPECT_EQ(Shows(*fake, AdFormat::AppOpen), 0);
    EXPECT_TRUE(ads->canOpenAd);
    ads->SetCurrentLevel(15);
    ads->ShowAdIfReady();
    EXPECT_EQ(Shows(*fake, AdFormat::AppOpen), 1);
}

TEST_F(Ads, StoredConsentDecidesWhatTheNetworkIsTold) {
    // 0 means not answered, and the network is then told the same as for 1; only the stored
    // refusal, 2, turns consent off.
    for (auto [stored, consent] : std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, false}}) {
        PlayerPrefs::Default().SetInt("Consent", stored);
        MakeManager();
        EXPECT_EQ(fake->consent, consent) << stored;
        if (stored == 1) {
            EXPECT_FALSE(fake->ageRestricted);
        }
        // Consent is passed on while a manager is being set up, so each round needs a new one. The
        // old one has to be gone first, or the new one would give way to it.
        GameObject::Destroy(ads->gameObject());
        RunFrame();
        fake = nullptr;
    }
}

TEST_F(Ads, RemoteValuesReplaceTheTimingsAndBadOnesAreIgnored) {
    MakeManager();
    auto local = std::make_unique<LocalRemoteSettings>();
    // Each value is judged by itself. The texts "45" and "3" and the bare number 12 all count as
    // numbers; "soon" does not, and INTER_START keeps its 5.
    local->LoadText(R"({"INTER_ADS": "45", "BANNER_ADS": 12, "INTER_START": "soon", "APPOPEN_START": "3"})");
    RemoteConfig::Install(std::move(local));
    ads->ApplyRemoteConfig();
    EXPECT_FLOAT_EQ(BaseAdsManager::INTER_ADS, 45);
    EXPECT_FLOAT_EQ(BaseAdsManager::BANNER_ADS, 12);
    EXPECT_EQ(BaseAdsManager::INTER_START, 5);
    EXPECT_EQ(BaseAdsManager::APPOPEN_START, 3);
    RunFrame();
    EXPECT_FLOAT_EQ(ads->LoopInterstitialCD, 45);
    // Static values outlast this manager, and the cool-down tests count on 30 s.
    BaseAdsManager::INTER_ADS = 30;
    BaseAdsManager::BANNER_ADS = 60;
}

TEST_F(Ads, PlayTimeIsKeptAcrossLaunchesAndStandsStillBehindAnAdvert) {
    MakeManager();
    Frames(3);
    ads->StopTime();
    // These two seconds pass with the clock stopped and must not count, so the total stays 3 and
    // not 5. Destroying the manager saves it, and the 0.05 s of slack is about three frames.
    Frames(2);
    ads->ResetTime();
    GameObject::Destroy(ads->gameObject()); // quitting without a pause first
    RunFrame();
    MakeManager();
    EXPECT_NEAR(ads->GameTime, 3.0f, 0.05f);
}

TEST_F(Ads, ASecondManagerRemovesItself) {
    MakeManager();
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<MediationAdsManager>();
    RunFrame();
    // The first manager keeps the shared INSTANCE. The newcomer may be destroyed or merely
    // switched off; either counts as removed.
    EXPECT_EQ(BaseAdsManager::INSTANCE, ads);
    EXPECT_TRUE(second->isDestroyed() || !second->activeSelf());
}

} // namespace
} // namespace tavrine::test
