// The built-in test network end to end: its worker thread, its full-screen advert and the manager.
#include "AdsFixture.h"

#include "ads/TestAdNetwork.h"
#include "ads/TestAdvertView.h"
#include "ads/WatchAd.h"
#include "data/proxy/DataServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Threads.h"
#include "engine/render/Text.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UIRenderer.h"
#include "engine/render/UISpace.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace tavrine::test {
namespace {

// A returning player's runs: the app-open advert comes at start-up.
class TestNetwork : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        PlayerPrefs::Default().SetInt("MainScreenSeen", 1);
    }
};

// Delays short enough for an advert to be ready about 0.3 s after the network starts: 0.1 to
// initialise, 0.2 to load. The rewarded countdown is twice the other, which lets a test close
// early with time to spare. With fill false, loads fail instead.
TestAdNetworkSettings Quick(bool fill = true) {
    TestAdNetworkSettings s;
    s.initDelay = 0.1f;
    s.loadDelay = 0.2f;
    s.countdown = 1.0f;
    s.rewardedCountdown = 2.0f;
    s.fill = fill;
    return s;
}

// Frames until `done` holds; false after `seconds`.
template <class F> bool Within(float seconds, F done) {
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last. Within(1, ...) runs about 60 frames at most.
    for (float t = 0; t < seconds; t += 1.0f / 60) {
        if (done()) return true;
        RunFrame();
    }
    return done();
}

TEST_F(TestNetwork, AppOpenAtStartThenARewardedAdvertThatPaysOnlyWhenWatchedToTheEnd) {
    MakeManager(std::make_unique<TestAdNetwork>(Quick()));
    // Initialised and loaded after the delays: the app-open window is open, so it shows at once.
    ASSERT_TRUE(Within(1, [] { return TestAdvertView::Showing() != nullptr; }));
    TestAdvertView* ad = TestAdvertView::Showing();
    EXPECT_EQ(ad->format(), AdFormat::AppOpen);
    // The Displayed report has to pass through the manager's frame before the clock stops. The
    // countdown then runs on although the time scale is 0; if it followed game time, the close
    // button would never come.
    RunFrame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(ad->closeReady());
    EXPECT_FALSE(ad->closeButton->gameObject()->activeSelf()); // no way out before the countdown ends
    ASSERT_TRUE(Within(1.2f, [&] { return ad->closeReady(); }));
    RunFrame();
    EXPECT_TRUE(ad->closeButton->gameObject()->activeInHierarchy());
    ad->OnClickClose();
    RunFrames(2);
    EXPECT_EQ(TestAdvertView::Showing(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    ASSERT_TRUE(Within(1, [&] { return ads->RewardedAdsIsReady(); }));
    int paid = 0;
    ads->ShowRewardAds(RewardType::TripleReward, [&] { ++paid; });
    ASSERT_NE(TestAdvertView::Showing(), nullptr);
    // Closed early: nothing.
    Frames(1);
    // One second into a countdown of two. The button is still hidden, so its handler is called
    // directly, and the half second that follows would let a late reward show up.
    TestAdvertView::Showing()->OnClickClose();
    Frames(0.5f);
    EXPECT_EQ(paid, 0);

    ASSERT_TRUE(Within(1, [&] { return ads->RewardedAdsIsReady(); }));
    ads->ShowRewardAds(RewardType::TripleReward, [&] { ++paid; });
    ad = TestAdvertView::Showing();
    ASSERT_TRUE(Within(2.5f, [&] { return ad->closeReady(); }));
    // The reward comes when the countdown ends, while the advert is still open, so paid is already
    // 1 before the close, and closing must not add to it.
    Frames(0.2f);
    EXPECT_EQ(paid, 1);
    ad->OnClickClose();
    Frames(0.5f);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(HasAdEvent("Show", "RewardedVideo", "Triple_Reward"));
}

// A closed advert is kept, hidden, and shown again: the next show must look like the first and
// close where its button is drawn, through the same pointer path a finger takes.
TEST_F(AdsFixture, AnAdvertShownAgainLooksTheSameAndClosesWhereItsButtonIsDrawn) {
    auto owned = std::make_unique<TestAdNetwork>(Quick());
    TestAdNetwork* network = owned.get();
    MakeManager(std::move(owned));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    auto picture = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        UIRenderer::DrawTo(renderer, 540, 960);
        // Reading the pixels as one block relies on rows without padding: 540 pixels of 4 bytes
        // make 2160 bytes, already a multiple of 4, so SDL adds none.
        const auto* px = static_cast<const uint32_t*>(surface->pixels);
        return std::vector<uint32_t>(px, px + 540 * 960);
    };
    std::vector<uint32_t> first;
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        ASSERT_TRUE(Within(2, [&] { return network->IsReady(AdFormat::Interstitial); }));
        ads->ShowInterstitialDirectly();
        TestAdvertView* ad = TestAdvertView::Showing();
        ASSERT_NE(ad, nullptr);
        // Each wait step also draws, because things made at draw time, such as texts and bakes,
        // should build up frame by frame as in a running game.
        ASSERT_TRUE(Within(1.5f, [&] {
            picture();
            return ad->closeReady();
        }));
        // Drawn a few more times, so that every text and bake is made.
        for (int frame = 0; frame < 10; ++frame) {
            RunFrame();
            picture();
        }
        const std::vector<uint32_t> shot = picture();
        if (show == 0)
            first = shot;
        else
            EXPECT_TRUE(shot == first);
        // The point is taken from the button's own position and goes through the event system, so
        // a button drawn in one place and answering in another fails here. The advert is gone
        // straight after the release, before a frame has run.
        const Vector2 at = UISpace::WorldToScreen(ad->closeButton->rectTransform().position());
        EventSystem::PointerDown(1, at);
        EventSystem::PointerUp(1, at);
        EXPECT_EQ(TestAdvertView::Showing(), nullptr);
        RunFrames(2);
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    // Both caches keep textures that belong to this renderer. They must let go before it is
    // destroyed, since SDL frees a renderer's textures with it; the surface goes last because the
    // software renderer draws into it.
    Text::ReleaseRenderer(renderer);
    TextureCache::ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(TestNetwork, HeadlessRunsCloseTheAdvertForThePlayerOnceItsCountdownAllows) {
    TestAdvertView::botPlays = true;
    MakeManager(std::make_unique<TestAdNetwork>(Quick()));
    ASSERT_TRUE(Within(1, [] { return TestAdvertView::Showing() != nullptr; }));
    const double shown = Time::realtimeAsDouble();
    ASSERT_TRUE(Within(3, [] { return TestAdvertView::Showing() == nullptr; }));
    const double open = Time::realtimeAsDouble() - shown;
    // The countdown takes 1 s and the automatic close kStandInDelay more. The times come from the
    // real-time clock because game time stands still behind the advert.
    EXPECT_GE(open, 1.0 + TestAdvertView::kStandInDelay - 0.05);
    EXPECT_LT(open, 1.0 + TestAdvertView::kStandInDelay + 0.2);
    RunFrames(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TestNetwork, SameStepsGiveTheSameFramesEveryRun) {
    // The worker's callbacks land on frames fixed by the network clock, not by thread timing.
    std::vector<int64_t> first;
    for (int run = 0; run < 3; ++run) {
        ResetWorld();
        SceneManager::LoadScene(91);
        fake = nullptr;
        MakeManager(std::make_unique<TestAdNetwork>(Quick()));
        const int64_t start = Time::frameCount();
        std::vector<int64_t> frames;
        ASSERT_TRUE(Within(1, [] { return TestAdvertView::Showing() != nullptr; }));
        frames.push_back(Time::frameCount() - start);
        // The app-open advert is still up when this wait begins, so loading has to go on while
        // game time is frozen.
        ASSERT_TRUE(Within(2, [&] { return ads->RewardedAdsIsReady(); }));
        frames.push_back(Time::frameCount() - start);
        if (run == 0)
            first = frames;
        else
            EXPECT_EQ(frames, first) << run;
        GameObject::Destroy(ads->gameObject());
        RunFrame();
    }
}

TEST_F(TestNetwork, WithoutAdvertsNothingBreaksAndTheRewardButtonSaysSo) {
    MakeManager(std::make_unique<TestAdNetwork>(Quick(false)));
    // Three seconds cover the first failure at about 0.3 s and the retry 2 s after it. At least
    // one counted failure is all the check asks for.
    Frames(3);
    EXPECT_EQ(TestAdvertView::Showing(), nullptr);
    EXPECT_FALSE(ads->RewardedAdsIsReady());
    EXPECT_GE(ads->retryAttempt, 1);
    ads->ShowNormalInterstitial();
    ads->ShowInterstitialDirectly();
    ads->ShowBanner();
    Frames(1);
    EXPECT_EQ(TestAdvertView::Showing(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(HasAdEvent("FailedShow", "Interstitial", "Interstitial"));
    EXPECT_TRUE(HasAdEvent("FailedShow", "Banner", "Banner"));

    std::string toast;
    DataServices::showToast = [&](const std::string& t) { toast = t; };
    GameObject* go = GameObject::Create("Free diamonds");
    go->AddComponent<Button>();
    WatchAd* watch = go->AddComponent<WatchAd>();
    RunFrame();
    watch->OnClick();
    EXPECT_FALSE(toast.empty());
    // The hook captures the local string, so it is cleared before the string goes away.
    DataServices::showToast = nullptr;
}

TEST_F(TestNetwork, ADataFolderFileOverridesTheSettingsAndABadValueKeepsItsDefault) {
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it. Each value is judged by itself: -3 is refused and logged by name, while false and
    // 4 still apply.
    std::ofstream(dir.path / "test_network.json") << R"({"fill": false, "loadDelay": -3, "countdown": 4})";
    LogCapture log;
    const TestAdNetworkSettings s = TestAdNetworkSettings::Load();
    EXPECT_FALSE(s.fill);
    EXPECT_FLOAT_EQ(s.countdown, 4);
    EXPECT_FLOAT_EQ(s.loadDelay, TestAdNetworkSettings{}.loadDelay);
    EXPECT_TRUE(log.Has(LogLevel::Error, "loadDelay"));
    // Opening the file again empties it. Text that cannot be parsed gives the defaults, and fill's
    // default is true.
    std::ofstream(dir.path / "test_network.json") << "not json";
    EXPECT_TRUE(TestAdNetworkSettings::Load().fill);
}

TEST_F(TestNetwork, BannerShowsAfterASceneLoadAndSizesItselfToTheScreen) {
    auto network = std::make_unique<TestAdNetwork>(Quick());
    TestAdNetwork* net = network.get();
    MakeManager(std::move(network));
    Frames(0.5f);
    ASSERT_NE(net->bannerObject(), nullptr);
    EXPECT_FALSE(net->bannerObject()->activeSelf());
    SceneManager::LoadScene(91);
    RunFrames(2);
    EXPECT_TRUE(ads->isOpened);
    EXPECT_TRUE(net->bannerObject()->activeSelf());
    // 540 px wide: (540 + 640) x (84 + 25) px, at two UI units a pixel.
    const Vector2 size = net->bannerObject()->rectTransform().sizeDelta;
    EXPECT_NEAR(size.x, 1180 * 2, 1);
    EXPECT_NEAR(size.y, 109 * 2, 1);
    ads->HideBanner();
    EXPECT_FALSE(net->bannerObject()->activeSelf());
}

// Every callback the network makes, with the step it came in and whether it came on this thread.
struct CallbackLog : AdNetworkListener {
    std::vector<std::string> calls;
    int step = 0;
    int onMainThread = 0, elsewhere = 0;
    std::thread::id main = std::this_thread::get_id();
    void Note(const char* what, AdFormat f) {
        // An entry reads like "12 Loaded Rewarded". The step in front lets a plain comparison of
        // two logs check timing as well as order.
        calls.push_back(std::to_string(step) + " " + what + " " + std::string(AdFormatName(f)));
        ++(std::this_thread::get_id() == main ? onMainThread : elsewhere);
    }
    bool Has(const std::string& what) const {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& c) { return c.find(what) != std::string::npos; });
    }
    // Initialisation has no format; AppOpen only fills the slot, and the entry reads "Initialised
    // AppOpen" after its step.
    void OnSdkInitialised() override { Note("Initialised", AdFormat::AppOpen); }
    void OnAdLoaded(AdFormat f) override { Note("Loaded", f); }
    void OnAdLoadFailed(AdFormat f, int) override { Note("LoadFailed", f); }
    void OnAdDisplayed(AdFormat f) override { Note("Displayed", f); }
    void OnAdDisplayFailed(AdFormat f) override { Note("DisplayFailed", f); }
    void OnAdClicked(AdFormat f) override { Note("Clicked", f); }
    void OnAdHidden(AdFormat f) override { Note("Hidden", f); }
    void OnAdReceivedReward(AdFormat f) override { Note("Reward", f); }
    void OnAdRevenuePaid(AdFormat f) override { Note("RevenuePaid", f); }
};

// The same steps on a network: loads (the first of each format fails), a rewarded advert watched to
// the end, an interstitial, the banner.
void PlayScript(TestAdNetwork& net, CallbackLog& log) {
    net.SetListener(&log);
    net.Initialise();
    net.CreateBanner("banner", false);
    bool rewardedShown = false, interstitialShown = false;
    // The loop counts in the log's own field, so a callback is stamped with the step it came in.
    // 600 steps are 10 s. Loads are asked for every 30 steps, or half a second, which also serves
    // as the retry after a failure: no manager is here to do it.
    for (log.step = 0; log.step < 600; ++log.step) {
        if (log.step % 30 == 0) {
            net.Load(AdFormat::Rewarded, "rewarded");
            net.Load(AdFormat::Interstitial, "interstitial");
        }
        if (!rewardedShown && net.IsReady(AdFormat::Rewarded)) {
            net.Show(AdFormat::Rewarded, "reward");
            rewardedShown = true;
        }
        // Waits for the rewarded advert to be hidden, so the two full-screen adverts never
        // overlap.
        if (rewardedShown && !interstitialShown && log.Has("Hidden Rewarded") &&
            net.IsReady(AdFormat::Interstitial)) {
            net.Show(AdFormat::Interstitial, "between");
            interstitialShown = true;
        }
        net.Advance(1.0f / 60);
        RunFrame();
    }
    // Anything the network reports after the script, its destruction included, stays out of the
    // log.
    net.SetListener(nullptr);
}

TEST_F(TestNetwork, WithoutThreadsTheCallbacksComeOnTheMainLoopInTheSameOrderAndSteps) {
    if (!Threads::enabled()) GTEST_SKIP() << "built without threads: there is no worker to compare with";
    TestAdvertView::botPlays = true; // the adverts close themselves once they may
    TestAdNetworkSettings settings = Quick();
    settings.failFirstLoads = 1;
    CallbackLog threaded, inline_;
    {
        TestAdNetwork net(settings);
        PlayScript(net, threaded);
    }
    ResetWorld();
    SceneManager::LoadScene(91);
    // Switched before the second network is made and after the first has ended with its scope, so
    // each network lives under one setting throughout.
    Threads::SetEnabled(false);
    {
        TestAdNetwork net(settings);
        PlayScript(net, inline_);
    }
    Threads::SetEnabled(true);

    // Two empty logs would also be equal, so the expected callbacks are looked for first.
    for (const char* want : {"Initialised", "LoadFailed Rewarded", "Loaded Rewarded", "Displayed Rewarded",
                             "Reward Rewarded", "RevenuePaid Rewarded", "Hidden Rewarded",
                             "Displayed Interstitial", "Hidden Interstitial", "Loaded Banner"})
        EXPECT_TRUE(threaded.Has(want)) << want;
    EXPECT_EQ(inline_.calls, threaded.calls);
    // Equal logs do not say which thread spoke; the counters do. With the worker, none came on
    // this thread; without it, none came elsewhere.
    EXPECT_EQ(threaded.onMainThread, 0);
    EXPECT_EQ(inline_.elsewhere, 0);
}

} // namespace
} // namespace tavrine::test
