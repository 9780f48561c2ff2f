/*
 * Drives adverts through an ad network: loads each format, shows them on request or after a forced
 * countdown, and loads again after failures. Network callbacks only queue a closure; Update later
 * runs the queue on the main thread, where the handlers change state. A full-screen advert goes
 * through Load, Show, Displayed, which stops time, and Hidden, which restores time and loads the
 * next one. Awake has to create the network and register as its listener before InitSDK, since
 * loading begins with the initialised callback.
 */
#include "ads/MediationAdsManager.h"

#include "ads/AdsConsole.h"
#include "ads/AdsTypes.h"
#include "ads/AnalyticsService.h"
#include "ads/NuboAnalyticsManager.h"
#include "ads/NuboGA.h"
#include "ads/QrixGAManager.h"
#include "ads/RemoteConfig.h"
#include "ads/TestAdNetwork.h"
#include "ads/ThreadedCallback.h"
#include "ads/UIAds.h"
#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/store/PlayerPrefs.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
// App-open adverts share the "Interstitial" type name; in AdEvent their "OpenApp" placement tells
// them apart.
const char* AdTypeName(AdFormat f) {
    switch (f) {
    case AdFormat::Banner:
        return "Banner";
    case AdFormat::Rewarded:
        return "RewardedVideo";
    default:
        return "Interstitial";
    }
}

template <class V> void ReadRemote(const char* key, V& value) {
    // The current value is the default; floats go out as whole numbers, as the remote side keeps them.
    const std::string fallback = std::to_string(static_cast<long long>(value));
    const std::string text = RemoteConfig::GetValue(key, fallback);
    try {
        size_t used = 0;
        const double parsed = std::stod(text, &used);
        // stod stops at the first character it can't use, so the length check refuses texts such
        // as "30s". Negative, infinite and NaN values are refused too, and whatever stod throws
        // ends in the same handler. An int setting drops the fraction: "2.5" is stored as 2.
        if (used != text.size() || !std::isfinite(parsed) || parsed < 0) throw std::invalid_argument(text);
        value = static_cast<V>(parsed);
    } catch (const std::exception&) {
        Log::Warning(std::string("Remote config: ") + key + " = \"" + text + "\" is no number; kept " +
                     fallback);
    }
}
} // namespace

const TypeInfo& MediationAdsManager::StaticType() {
    static TypeInfo& t = RegisterClass<MediationAdsManager, BaseAdsManager>("Tavrine.MediationAdsManager",
                                                                            &BaseAdsManager::StaticType())
                             .Field("openScreenAppId", &MediationAdsManager::openScreenAppId)
                             .Field("interstitialAdsAppId", &MediationAdsManager::interstitialAdsAppId)
                             .Field("bannerAppid", &MediationAdsManager::bannerAppid)
                             .Field("rewardedAppId", &MediationAdsManager::rewardedAppId)
                             .Field("canOpenAd", &MediationAdsManager::canOpenAd)
                             .Field("appopened", &MediationAdsManager::appopened)
                             .Field("LoopInterstitialCD", &MediationAdsManager::LoopInterstitialCD)
                             .Field("loopInterstitialTimer", &MediationAdsManager::loopInterstitialTimer)
                             .Field("retryAttempt", &MediationAdsManager::retryAttempt)
                             .Field("crunning", &MediationAdsManager::crunning)
                             .Field("resetforce", &MediationAdsManager::resetforce)
                             .Field("isOpened", &MediationAdsManager::isOpened);
    return t;
}

std::string MediationAdsManager::GaSdkName() const {
    return mNetwork ? mNetwork->name() : "none";
}

float MediationAdsManager::RetryDelay(int attempt) {
    // Doubles with each attempt and stops growing at 6: attempt 1 waits 2 seconds, 3 waits 8, and
    // 6 or more waits 64.
    return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, 6)));
}

void MediationAdsManager::Awake() {
    // The advert widgets come up with the manager: their templates must find their classes.
    RegisterAdsTypes();
    BaseAdsManager::Awake();
    // The base has already switched this object off and asked for its destruction; going on would
    // start a second network. mNetwork stays null on a duplicate, which OnDestroy has to allow
    // for.
    if (mDuplicate) return;
    mSelf = this;
    Time::SetTargetFrameRate(60);
    // The analytics come up with the manager and stay for the run.
    NuboGA::Initialize();
    if (SceneManager::FindObjectsOfType<NuboAnalyticsManager>().empty())
        gameObject()->AddComponent<NuboAnalyticsManager>();
    if (!QrixGAManager::Instance) gameObject()->AddComponent<QrixGAManager>();
    // Subscribed before Reload so that an update announced by that reload is not missed. It also
    // has to follow the base Awake, which fills the same static values from the settings and would
    // overwrite remote ones. The closure holds mSelf, not this, and checks it before use.
    RemoteConfig::Subscribe([self = mSelf] {
        if (MediationAdsManager* m = self.get()) m->ApplyRemoteConfig();
    });
    RemoteConfig::Reload();
    mNetwork = networkFactory ? networkFactory() : std::make_unique<TestAdNetwork>();
    // Also covers a factory that returns null, so the calls below have a network.
    if (!mNetwork) mNetwork = std::make_unique<TestAdNetwork>();
    // Set before InitSDK, because the network may report its initialisation as soon as it is asked
    // to start.
    mNetwork->SetListener(this);
    InitSDK();
    GameObject::DontDestroyOnLoad(gameObject());
    if (!uiAds) UIAds::CreateOverlay();
    Log::Info("Base Ads Manager Init Success!");
}

// Overrides the static values that the base Awake took from the settings; a key without a usable
// value keeps the current one. FORCE_ADS is not read here and stays as the settings gave it.
void MediationAdsManager::ApplyRemoteConfig() {
    ReadRemote("INTER_ADS", INTER_ADS);
    ReadRemote("BANNER_ADS", BANNER_ADS);
    ReadRemote("FRESHMAN_INIER", FRESHMAN_INIER);
    ReadRemote("INTER_START", INTER_START);
    ReadRemote("BANNER_START", BANNER_START);
    ReadRemote("APPOPEN_START", APPOPEN_START);
    ReadRemote("INTER_SECOND", INTER_SECOND);
}

void MediationAdsManager::Start() {
    BaseAdsManager::Start();
    // Records the scene the manager starts in, so the first Update doesn't take it for a scene
    // change.
    mLastScene = SceneManager::activeScene();
}

void MediationAdsManager::OnDestroy() {
    if (mNetwork) {
        // Detached first, so the network has no listener to call while it shuts down.
        mNetwork->SetListener(nullptr);
        mNetwork.reset(); // joins the network's thread before this object goes
    }
    BaseAdsManager::OnDestroy();
}

void MediationAdsManager::Update() {
    // Callbacks due by now reach the queue first, so the frame that runs the queue sees them.
    if (mNetwork) mNetwork->Advance(Time::unscaledDeltaTime());
    BaseAdsManager::Update();

    // A change seen before the SDK is set up is recorded all the same, so it brings no banner
    // later; the next change does. While the banner is open, isOpened makes the repeated
    // ShowBanner() do nothing.
    if (Scene* scene = SceneManager::activeScene(); scene != mLastScene) {
        mLastScene = scene;
        if (mSdkSetUp) {
            ShowBanner();
            AdsConsole::Call(AdsConsole::bannerShown);
            Log::Info("Show Banner Success!");
        }
    }

    if (startLoopInterstitialAds) {
        const float cd = InterstitialCooldown();
        // Happens when the level reaches INTER_SECOND or a remote value arrives. Going from 90 to
        // 30 seconds, for instance, restarts the count at 0, so time gathered under the old
        // cooldown can't release an advert at once.
        if (cd != LoopInterstitialCD) {
            LoopInterstitialCD = cd;
            loopInterstitialTimer = 0;
        }
        loopInterstitialTimer += Time::deltaTime();
    }
}

float MediationAdsManager::InterstitialCooldown() const {
    // Example: with preinstalledSp set and INTER_SECOND at 5, level 4 uses FRESHMAN_INIER and
    // level 5 uses INTER_ADS. Without preinstalledSp the level plays no part.
    return adsInfoSetting.preinstalledSp && CurLevel < INTER_SECOND ? FRESHMAN_INIER : INTER_ADS;
}

void MediationAdsManager::OnApplicationPause(bool paused) {
    BaseAdsManager::OnApplicationPause(paused);
    // Goes on only when coming back, and only once NotShowOpenAd has marked the earlier chance as
    // settled. The base call above stays ahead of this test, since play time is stored in both
    // directions.
    if (paused || !appopened || adsInfoSetting.preinstalledSp) return;
    canOpenAd = true;
    // An app-open advert that failed to load earlier gets another try for the next return.
    if (mNetwork && !mNetwork->IsReady(AdFormat::AppOpen)) Load(AdFormat::AppOpen);
    ShowAdIfReady();
}

const std::string& MediationAdsManager::UnitId(AdFormat format) const {
    switch (format) {
    case AdFormat::AppOpen:
        return openScreenAppId;
    case AdFormat::Interstitial:
        return interstitialAdsAppId;
    case AdFormat::Rewarded:
        return rewardedAppId;
    case AdFormat::Banner:
        return bannerAppid;
    }
    return bannerAppid;
}

void MediationAdsManager::InitSDK() {
    if (!mNetwork) return;
    const int consent = PlayerPrefs::Default().GetInt("Consent", 0);
    if (consent == 1) {
        // The age flag is set only for a recorded consent of 1; in the other cases it is left
        // untouched.
        mNetwork->SetHasUserConsent(true);
        mNetwork->SetIsAgeRestrictedUser(false);
    } else {
        // Not asked counts as given; only a refusal (2) withholds it.
        mNetwork->SetHasUserConsent(consent != 2);
    }
    mNetwork->SetDoNotSell(false);
    // Ids already present on the component win; the settings only fill empty ones. This comes
    // before the initialised check because later loads read these fields through UnitId.
    if (openScreenAppId.empty()) openScreenAppId = adsInfoSetting.appOpenId;
    if (interstitialAdsAppId.empty()) interstitialAdsAppId = adsInfoSetting.interstitialId;
    if (bannerAppid.empty()) bannerAppid = adsInfoSetting.bannerId;
    if (rewardedAppId.empty()) rewardedAppId = adsInfoSetting.rewardId;
    if (mNetwork->IsInitialised()) return;
    // The key goes in before Initialise, as do the consent flags above.
    mNetwork->SetSdkKey(SDK_KEY_STR);
    mNetwork->Initialise();
}

// --- network callbacks (any thread) -------------------------------------------------------------------

void MediationAdsManager::OnMain(std::function<void(MediationAdsManager&)> action) {
    // Only the handle and the action are captured, so a closure that runs after the manager is
    // gone finds null and does nothing. Handlers run this way need no locks for the manager's
    // fields.
    ThreadedCallback::AddCallback([self = mSelf, action = std::move(action)] {
        if (MediationAdsManager* m = self.get()) action(*m);
    });
}

void MediationAdsManager::OnSdkInitialised() {
    OnMain([](MediationAdsManager& m) { m.Initialised(); });
}
void MediationAdsManager::OnAdLoaded(AdFormat f) {
    OnMain([f](MediationAdsManager& m) { m.Loaded(f); });
}
void MediationAdsManager::OnAdLoadFailed(AdFormat f, int code) {
    OnMain([f, code](MediationAdsManager& m) { m.LoadFailed(f, code); });
}
void MediationAdsManager::OnAdDisplayed(AdFormat f) {
    OnMain([f](MediationAdsManager& m) { m.Displayed(f); });
}
void MediationAdsManager::OnAdDisplayFailed(AdFormat f) {
    OnMain([f](MediationAdsManager& m) { m.DisplayFailed(f); });
}
void MediationAdsManager::OnAdClicked(AdFormat f) {
    OnMain([f](MediationAdsManager& m) { m.Clicked(f); });
}
void MediationAdsManager::OnAdHidden(AdFormat f) {
    OnMain([f](MediationAdsManager& m) { m.Hidden(f); });
}
// The format is not passed on: what to pay comes from rewardType and rewardCallback.
void MediationAdsManager::OnAdReceivedReward(AdFormat) {
    OnMain([](MediationAdsManager& m) { m.ReceivedReward(); });
}
void MediationAdsManager::OnAdRevenuePaid(AdFormat f) {
    OnMain([f](MediationAdsManager& m) {
        AnalyticsService::Current()->AdImpression(AdTypeName(f), m.GaSdkName());
    });
}

// --- main thread ------------------------------------------------------------------------------------

void MediationAdsManager::AdEvent(const char* action, AdFormat format) {
    std::string_view placement;
    switch (format) {
    case AdFormat::AppOpen:
        placement = "OpenApp";
        break;
    case AdFormat::Interstitial:
        placement = "Interstitial";
        break;
    case AdFormat::Banner:
        placement = "Banner";
        break;
    case AdFormat::Rewarded:
        // Taken from the current rewardType, so it names the reward last asked for until
        // ReceivedReward resets it.
        placement = GetGAPlacementByRewardType(rewardType);
        break;
    }
    NuboGA::AdEvent(action, AdTypeName(format), GaSdkName(), placement);
}

void MediationAdsManager::Load(AdFormat format) {
    if (mNetwork) mNetwork->Load(format, UnitId(format));
}

Task MediationAdsManager::LoadLater(AdFormat format, float seconds) {
    // Real time: a network retries while the game stands still behind another advert.
    co_await RealSeconds{seconds};
    Load(format);
}

void MediationAdsManager::Initialised() {
    // A repeated initialised callback would otherwise load everything again and create a second
    // banner.
    if (mSdkSetUp) return;
    mSdkSetUp = true;
    Load(AdFormat::AppOpen);
    Load(AdFormat::Interstitial);
    // The interstitial cooldown counts only from here; Update leaves the timer alone before.
    startLoopInterstitialAds = true;
    loopInterstitialTimer = 0;
    if (!adsInfoSetting.noRewardAd) Load(AdFormat::Rewarded);
    mNetwork->CreateBanner(bannerAppid, adsInfoSetting.topBanner);
    // Created hidden; a scene change or an explicit ShowBanner brings it up.
    mNetwork->HideBanner();
}

void MediationAdsManager::Loaded(AdFormat format) {
    switch (format) {
    case AdFormat::AppOpen:
        // Loading can finish after the chance to show has passed; canOpenAd decides inside whether
        // it still counts.
        ShowAdIfReady();
        break;
    case AdFormat::Interstitial:
    case AdFormat::Rewarded:
        retryAttempt = 0;
        break;
    case AdFormat::Banner:
        mBannerLoaded = true;
        AdEvent("Show", format);
        break;
    }
}

void MediationAdsManager::LoadFailed(AdFormat format, int errorCode) {
    switch (format) {
    case AdFormat::AppOpen:
        AdEvent("FailedShow", format);
        break;
    case AdFormat::Banner:
        mBannerLoaded = false;
        Log::Warning("Load Banner Failed! " + bannerAppid + " (" + std::to_string(errorCode) + ")");
        AdEvent("FailedShow", format);
        break;
    case AdFormat::Interstitial:
    case AdFormat::Rewarded:
        // One counter serves both formats: an interstitial failure followed by a rewarded one
        // waits 2 and then 4 seconds, and a successful load of either sets it back to 0. App-open
        // and banner failures schedule no retry here.
        ++retryAttempt;
        if (format == AdFormat::Interstitial) AdEvent("FailedShow", format);
        StartCoroutine(LoadLater(format, RetryDelay(retryAttempt)));
        break;
    }
}

void MediationAdsManager::Displayed(AdFormat format) {
    if (format == AdFormat::Banner) return;
    StopTime();
    // ShowAdIfReady has already sent the app-open "Show" event, so sending it here would count it
    // twice.
    if (format != AdFormat::AppOpen) AdEvent("Show", format);
}

void MediationAdsManager::DisplayFailed(AdFormat format) {
    if (format == AdFormat::Interstitial || format == AdFormat::Rewarded) {
        AdEvent("FailedShow", format);
        // Loads again at once, without the growing delay that LoadFailed uses.
        Load(format);
    }
}

void MediationAdsManager::Clicked(AdFormat format) {
    if (format != AdFormat::AppOpen) AdEvent("Clicked", format);
}

void MediationAdsManager::Hidden(AdFormat format) {
    if (format == AdFormat::Banner) return;
    // Time and sound come back before the close callback, so that callback finds the game running.
    ResetTime();
    Load(format);
    if (format == AdFormat::Interstitial && onCloseInterstitial) onCloseInterstitial();
}

void MediationAdsManager::ReceivedReward() {
    // The payment belongs to the advert in flight; a reward without one pays nothing. Taking the
    // payment out first makes a repeated reward callback pay nothing either.
    if (rewardType != RewardType::Null && rewardCallback) {
        // Queued instead of called, so the resets below come first. A payment that asks for
        // another rewarded advert then keeps its new callback and type.
        ThreadedCallback::AddCallback(std::move(rewardCallback));
    }
    // Needed even after the move, since a moved-from std::function may still hold something. It
    // also drops a callback that came with a Null type.
    rewardCallback = nullptr;
    rewardType = RewardType::Null;
    // A reward restarts the interstitial cooldown as well, so ShowNormalInterstitial holds back
    // for a full cooldown after it.
    loopInterstitialTimer = 0;
}

// --- operations --------------------------------------------------------------------------------------

void MediationAdsManager::NotShowOpenAd() {
    // Closes the current chance for an app-open advert. Setting appopened is what lets
    // OnApplicationPause open a new one on the next return.
    canOpenAd = false;
    appopened = true;
}

void MediationAdsManager::ShowAdIfReady() {
    // During a battle the chance is kept, not spent: OnMainScreen tries again, unless another
    // advert shows first and OtherAdvertShown gives it up.
    if (canOpenAd && BattleRuns()) {
        mAppOpenWaits = true;
        return;
    }
    mAppOpenWaits = false;
    // If the main screen was not seen yet or no advert is ready, this falls through to
    // NotShowOpenAd, and the chance is gone until the next return.
    if (canOpenAd && mainScreenSeen && mNetwork && mNetwork->IsReady(AdFormat::AppOpen)) {
        // Below the threshold the window stays open for a later chance.
        if (adsInfoSetting.preinstalled && !ThresholdReached(APPOPEN_START)) return;
        mNetwork->Show(AdFormat::AppOpen, "OpenApp");
        loopInterstitialTimer = 0;
        AdEvent("Show", AdFormat::AppOpen);
    }
    NotShowOpenAd();
}

void MediationAdsManager::OtherAdvertShown() {
    // The player meets an advert after the return all the same: one is enough for one return.
    if (!mAppOpenWaits) return;
    mAppOpenWaits = false;
    NotShowOpenAd();
}

void MediationAdsManager::OnMainScreen() {
    // The base call has to come first: it sets mainScreenSeen, which ShowAdIfReady tests.
    BaseAdsManager::OnMainScreen();
    if (mAppOpenWaits) ShowAdIfReady();
}

void MediationAdsManager::ShowInterstitial() {
    if (!mNetwork) return;
    OtherAdvertShown();
    mNetwork->Show(AdFormat::Interstitial, "Interstitial");
}

void MediationAdsManager::ShowNormalInterstitial() {
    // The timer has to pass the cooldown, not just reach it: at 30 seconds, 30.0 is refused and
    // 30.1 goes on. A refusal by the level or play-time threshold leaves the timer running, so the
    // advert may come as soon as the threshold is met.
    if (loopInterstitialTimer <= LoopInterstitialCD) return;
    if (adsInfoSetting.preinstalled && !ThresholdReached(INTER_START)) return;
    loopInterstitialTimer = 0;
    ShowInterstitial();
    AdsConsole::Call(AdsConsole::interstitialShown);
}

void MediationAdsManager::ShowInterstitialDirectly() {
    // Skips the cooldown and threshold tests but still restarts the cooldown, so a normal
    // interstitial can't follow right behind.
    loopInterstitialTimer = 0;
    ShowInterstitial();
    AdsConsole::Call(AdsConsole::interstitialShown);
}

bool MediationAdsManager::RewardedAdsIsReady() const {
    if (!mNetwork || !mNetwork->IsReady(AdFormat::Rewarded)) return false;
    const DataProxy* d = D::I();
    // A player for whom CanRemoveAds() holds gets false even with an advert loaded; a null proxy
    // doesn't block.
    return !(d && d->CanRemoveAds());
}

// Reached through ShowRewardAds, which has stored the type and the payment by then. Any running
// countdown is stopped and crunning cleared before the restart, because ShowForceInterstitial
// returns early while crunning is set. The restart happens whether or not a rewarded advert is
// ready.
void MediationAdsManager::PlayerRewardAds() {
    const bool wanted = resetforce;
    if (crunning) {
        mForceTask.Stop();
        crunning = false;
        if (GameObject* panel = CountdownPanel()) panel->SetActive(false);
    }
    // The forced countdown starts over after a rewarded advert.
    if (wanted) {
        resetforce = false;
        ShowForceInterstitial();
    }
    if (RewardedAdsIsReady()) {
        OtherAdvertShown();
        mNetwork->Show(AdFormat::Rewarded, std::string(GetGAPlacementByRewardType(rewardType)));
    }
}

GameObject* MediationAdsManager::CountdownPanel() {
    // Looked up on demand and then kept, as the overlay may not exist yet. Until it does the
    // result is null, which callers have to check.
    if (!countDown && uiAds && uiAds->countDown && uiAds->countDown->childCount() > 0)
        countDown = uiAds->countDown->GetChild(0);
    return countDown;
}

void MediationAdsManager::ShowForceInterstitial() {
    CountdownPanel();
    if (crunning) return;
    // Records that a countdown is wanted, so PlayerRewardAds knows to start it over.
    resetforce = true;
    mForceTask = StartCoroutine(ForceCountdown());
}

void MediationAdsManager::SetCountdown(float left) {
    GameObject* panel = CountdownPanel();
    if (!panel) return;
    panel->SetActive(true);
    GameObject* text = panel->Find("Text");
    GameObject* fill = panel->Find("Fill");
    if (Text* t = text ? text->GetComponent<Text>() : nullptr)
        t->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    if (Image* f = fill ? fill->GetComponent<Image>() : nullptr) f->fillAmount = 1 - left / 5;
}

Task MediationAdsManager::ForceCountdown() {
    crunning = true;
    float t = 0;
    while (true) {
        co_await NextFrame{};
        t += Time::deltaTime();
        // With FORCE_ADS at 60, the console hook gets the time left while t is below 55, the panel
        // shows from 55 to 59.9, and after that the interstitial is requested.
        const float left = FORCE_ADS - t;
        if (left > 5) {
            if (AdsConsole::forceCountdown) AdsConsole::forceCountdown(left);
            continue;
        }
        if (t <= FORCE_ADS - 0.1f) {
            SetCountdown(left);
            continue;
        }
        if (GameObject* panel = CountdownPanel()) panel->SetActive(false);
        // Must be cleared before ShowForceInterstitial below, which would otherwise return at once
        // and end the chain of countdowns.
        crunning = false;
        ShowInterstitial();
        loopInterstitialTimer = 0;
        // The next countdown starts at once; this one has nothing left to do.
        ShowForceInterstitial();
        co_return;
    }
}

void MediationAdsManager::StopForceInterstitial() {
    mForceTask.Stop();
    crunning = false;
    // Without this, the next rewarded advert would start the countdown again.
    resetforce = false;
    if (GameObject* panel = CountdownPanel()) panel->SetActive(false);
    AdsConsole::Call(AdsConsole::forceReset);
}

void MediationAdsManager::ShowBanner() {
    if (isOpened) return;
    if (adsInfoSetting.preinstalled && !ThresholdReached(BANNER_START)) return;
    // Set only after the threshold test, so a refused call leaves the banner free to open on a
    // later scene change.
    isOpened = true;
    ShowBanner(true);
}

void MediationAdsManager::ShowBanner(bool) {
    // Tested again because this overload can be called directly, past the isOpened guard. Its
    // argument is not used.
    if (adsInfoSetting.preinstalled && !ThresholdReached(BANNER_START)) return;
    if (adsInfoSetting.preinstalledSp && uiAds) uiAds->OpenBtn(true);
    if (!mNetwork) return;
    mNetwork->ShowBanner();
    mBannerVisible = true;
}

void MediationAdsManager::HideBanner() {
    // Clearing isOpened lets the next ShowBanner() through. HideBanner(bool) leaves it set, so
    // after a direct call to that one it takes ShowBanner(bool) to bring the banner back.
    isOpened = false;
    HideBanner(true);
}

void MediationAdsManager::HideBanner(bool) {
    if (adsInfoSetting.preinstalledSp && uiAds) uiAds->OpenBtn(false);
    mBannerVisible = false;
    if (mNetwork) mNetwork->HideBanner();
}

} // namespace tavrine
