#pragma once

#include "ads/AdsInfoSetting.h"
#include "ads/RewardType.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace tavrine {

class UIAds;

// The one ads manager. This base knows the settings, the play-time clock, the reward in flight and
// the time-scale control; its advert operations do nothing and no rewarded advert is ever ready.
// A mediation manager derives from it and fills the operations in.
class BaseAdsManager : public Component {
    TAVRINE_TYPE(BaseAdsManager)

public:
    static inline BaseAdsManager* INSTANCE = nullptr;

    UIAds* uiAds = nullptr;
    AdsInfoSetting adsInfoSetting;
    float GameTime = 0; // seconds of play since install, kept under "GameTime"
    float originTimeScale = 1;
    int CurLevel = 0; // the selected level, kept under "AdCurrentLevel"
    std::function<void()> rewardCallback;
    std::function<void()> onCloseInterstitial;

    static inline float INTER_ADS = 30, BANNER_ADS = 60, AFK_ADS = 20, FORCE_ADS = 60, FRESHMAN_INIER = 90;
    static inline int INTER_START = 0, BANNER_START = 0, APPOPEN_START = 0, INTER_SECOND = 0;
    static inline RewardType rewardType = RewardType::Null;
    // Whether a battle runs now; the game fills it in. Empty: none does.
    static inline std::function<bool()> isInBattle;
    // The player has seen the main screen on this or an earlier launch; kept under "MainScreenSeen".
    bool mainScreenSeen = false;

    virtual std::string GaSdkName() const { return "none"; }
    virtual void InitSDK() {}
    virtual void ShowInterstitial() {}
    virtual int ReturnADStartLvl() const { return INTER_START; }
    virtual void PlayerRewardAds() {}
    virtual bool RewardedAdsIsReady() const { return false; }
    virtual void NotShowOpenAd() {}
    virtual void ShowNormalInterstitial() {}
    virtual void ShowInterstitialDirectly() {}
    virtual void ShowForceInterstitial() {}
    virtual void StopForceInterstitial() {}
    virtual void HideBanner() {}
    virtual void ShowBanner() {}
    virtual void HideBanner(bool inside) {}
    virtual void ShowBanner(bool inside) {}
    // Whether a loaded banner is on screen now, and whether it runs along the top edge.
    virtual bool BannerShowing() const { return false; }
    virtual bool BannerAtTop() const { return false; }

    void SetCurrentLevel(int level);
    // Remembers what the advert pays and asks for it; the payment runs only on the reward callback.
    void ShowRewardAds(RewardType type, std::function<void()> payment);
    // Time stands still and sound pauses while a full-screen advert shows.
    void StopTime();
    void ResetTime();
    // Stops (true) or restores (false) time and sound around a full-screen advert.
    void OnApplicationPauseOnAds(bool paused);
    void Pause();
    // Whether a start threshold (a level, or minutes of play) is reached.
    bool ThresholdReached(int threshold) const;
    // The main screen shows (the main state was entered): remembered for good.
    virtual void OnMainScreen();
    bool BattleRuns() const { return isInBattle && isInBattle(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnEnable() override;
    // The application went to the background (true) or came back: the play time is stored.
    virtual void OnApplicationPause(bool paused);

    // Set by Awake on a second manager, which removes itself.
    bool mDuplicate = false;
};

} // namespace tavrine
