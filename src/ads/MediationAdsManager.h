#pragma once

#include "ads/AdNetwork.h"
#include "ads/BaseAdsManager.h"
#include "engine/core/WeakRef.h"

#include <functional>
#include <memory>
#include <string>

namespace tavrine {

class GameObject;
class Scene;

// The ads manager on an advert network: banner, interstitials on a cool-down and on a forced
// countdown, app-open adverts at start and on every return, and rewarded adverts that pay through
// their callback. The network may call back from any thread: every callback is handed to the main
// thread (ThreadedCallback) and handled there, and a reward's payment runs one frame later.
class MediationAdsManager : public BaseAdsManager, private AdNetworkListener {
    TAVRINE_TYPE(MediationAdsManager)

public:
    // The SDK key: a deployment setting.
    static inline std::string SDK_KEY_STR =
        "tavrine_test_network_key_0000000000000000000000000000000000000000000000000000000000000";
    // Makes the network the manager drives; the built-in test network unless replaced (tests).
    static inline std::function<std::unique_ptr<AdNetwork>()> networkFactory;

    std::string openScreenAppId, interstitialAdsAppId, bannerAppid, rewardedAppId;
    bool canOpenAd = true;
    bool appopened = false;
    bool startLoopInterstitialAds = false;
    float LoopInterstitialCD = 0;    // the cool-down in force
    float loopInterstitialTimer = 0; // seconds since the last interstitial, app-open advert or reward
    int retryAttempt = 0;            // failed loads in a row (interstitial and rewarded together)
    bool crunning = false;           // the forced countdown runs
    bool resetforce = false;         // the forced countdown is wanted
    GameObject* countDown = nullptr; // the countdown panel
    bool isOpened = false;           // banner shown

    std::string GaSdkName() const override;
    void InitSDK() override;
    void ShowInterstitial() override;
    void PlayerRewardAds() override;
    bool RewardedAdsIsReady() const override;
    void NotShowOpenAd() override;
    void ShowNormalInterstitial() override;
    void ShowInterstitialDirectly() override;
    void ShowForceInterstitial() override;
    void StopForceInterstitial() override;
    void HideBanner() override;
    void ShowBanner() override;
    void HideBanner(bool inside) override;
    void ShowBanner(bool inside) override;
    bool BannerShowing() const override { return mBannerLoaded && mBannerVisible; }
    bool BannerAtTop() const override { return adsInfoSetting.topBanner; }

    // Shows the app-open advert when the window is open and one is ready; closes the window either way.
    // Two guards come first: while a battle runs the window stays open and the advert waits for the
    // main screen (unless another advert shows first); a player who has never seen the main screen
    // (the first launch) gets none.
    void ShowAdIfReady();
    void OnMainScreen() override;
    // An app-open advert is due and waits for the battle to end.
    bool appOpenWaiting() const { return mAppOpenWaits; }
    // Applies the remote values of the advert timings.
    void ApplyRemoteConfig();
    // The cool-down that applies now.
    float InterstitialCooldown() const;
    // Seconds to wait before loading again after `attempt` failures in a row: 2, 4 ... 64.
    static float RetryDelay(int attempt);

    AdNetwork* network() const { return mNetwork.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // Network callbacks: any thread. Each queues its handling for the main thread.
    void OnSdkInitialised() override;
    void OnAdLoaded(AdFormat format) override;
    void OnAdLoadFailed(AdFormat format, int errorCode) override;
    void OnAdDisplayed(AdFormat format) override;
    void OnAdDisplayFailed(AdFormat format) override;
    void OnAdClicked(AdFormat format) override;
    void OnAdHidden(AdFormat format) override;
    void OnAdReceivedReward(AdFormat format) override;
    void OnAdRevenuePaid(AdFormat format) override;
    void OnMain(std::function<void(MediationAdsManager&)> action);

    void Initialised();
    void Loaded(AdFormat format);
    void LoadFailed(AdFormat format, int errorCode);
    void Displayed(AdFormat format);
    void DisplayFailed(AdFormat format);
    void Clicked(AdFormat format);
    void Hidden(AdFormat format);
    void ReceivedReward();

    void Load(AdFormat format);
    Task LoadLater(AdFormat format, float seconds);
    Task ForceCountdown();
    GameObject* CountdownPanel();
    void SetCountdown(float left);
    void AdEvent(const char* action, AdFormat format);
    const std::string& UnitId(AdFormat format) const;
    // An interstitial or rewarded advert is about to show: a waiting app-open advert is dropped.
    void OtherAdvertShown();

    std::unique_ptr<AdNetwork> mNetwork;
    TaskHandle mForceTask;
    bool mSdkSetUp = false;
    // The banner as the network last had it: loaded, and asked to show.
    bool mBannerLoaded = false;
    bool mBannerVisible = false;
    bool mAppOpenWaits = false;
    Scene* mLastScene = nullptr;
    // Made on the main thread; network threads only copy it.
    WeakRef<MediationAdsManager> mSelf;
};

} // namespace tavrine
