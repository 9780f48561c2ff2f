#include "ads/BaseAdsManager.h"

#include "ads/ThreadedCallback.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/store/PlayerPrefs.h"

namespace tavrine {

const TypeInfo& BaseAdsManager::StaticType() {
    static TypeInfo& t =
        RegisterClass<BaseAdsManager, Component>("Tavrine.BaseAdsManager", &Component::StaticType());
    return t;
}

void BaseAdsManager::Awake() {
    INSTANCE = this;
    adsInfoSetting = NuboAdsBase::Setting();
    INTER_ADS = adsInfoSetting.interstitialAdsCd;
    FORCE_ADS = adsInfoSetting.forceAdsCd;
    FRESHMAN_INIER = adsInfoSetting.freshmanInterAdsCd;
    INTER_START = adsInfoSetting.interstitialAdsStartLevel;
    BANNER_START = adsInfoSetting.bannerAdsStartLevel;
    APPOPEN_START = adsInfoSetting.appOpenAdsStartLevel;
    INTER_SECOND = adsInfoSetting.interstitialAdsSecondLevel;
    CurLevel = PlayerPrefs::Default().GetInt("AdCurrentLevel", 0);
}

void BaseAdsManager::OnEnable() {
    EventBus::BindUntilDisable<ApplicationPauseEvent>(
        this, [this](const ApplicationPauseEvent& e) { OnApplicationPauseOnAds(e.paused); });
}

void BaseAdsManager::Start() {
    originTimeScale = Time::timeScale();
    GameTime = PlayerPrefs::Default().GetFloat("GameTime", 0);
}

void BaseAdsManager::Update() {
    GameTime += Time::deltaTime();
    ThreadedCallback::ImplementRewardCallBack();
}

void BaseAdsManager::OnDestroy() {
    if (INSTANCE == this) INSTANCE = nullptr;
}

void BaseAdsManager::SetCurrentLevel(int level) {
    CurLevel = level;
    PlayerPrefs::Default().SetInt("AdCurrentLevel", level);
}

void BaseAdsManager::ShowRewardAds(RewardType type, std::function<void()> payment) {
    rewardType = type;
    rewardCallback = std::move(payment);
    PlayerRewardAds();
}

void BaseAdsManager::StopTime() {
    originTimeScale = Time::timeScale() > 0 ? Time::timeScale() : originTimeScale;
    Time::SetTimeScale(0);
}

void BaseAdsManager::ResetTime() {
    Time::SetTimeScale(originTimeScale);
}

void BaseAdsManager::OnApplicationPauseOnAds(bool paused) {
    PlayerPrefs::Default().SetFloat("GameTime", GameTime);
}

void BaseAdsManager::Pause() {
    StopTime();
}

bool BaseAdsManager::ThresholdReached(int threshold) const {
    return adsInfoSetting.adsStartModel ? GameTime >= threshold * 60.0f : CurLevel >= threshold;
}

} // namespace tavrine
