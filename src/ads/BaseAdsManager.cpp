#include "ads/BaseAdsManager.h"

#include "ads/AdsTypes.h"
#include "ads/ThreadedCallback.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/store/PlayerPrefs.h"

#include <SDL_mixer.h>

#include <vector>

namespace tavrine {

const TypeInfo& BaseAdsManager::StaticType() {
    static TypeInfo& t =
        RegisterClass<BaseAdsManager, Component>("Tavrine.BaseAdsManager", &Component::StaticType());
    // The advert widgets and analytics components come with the manager: whoever knows the manager's
    // class can build their templates.
    static const bool sWidgets = (RegisterAdsTypes(), true);
    (void)sWidgets;
    return t;
}

void BaseAdsManager::Awake() {
    if (INSTANCE && INSTANCE != this && !INSTANCE->isDestroyed()) {
        mDuplicate = true;
        gameObject()->SetActive(false);
        GameObject::Destroy(gameObject());
        return;
    }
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
    mainScreenSeen = PlayerPrefs::Default().GetInt("MainScreenSeen", 0) == 1;
}

void BaseAdsManager::OnMainScreen() {
    if (mainScreenSeen) return;
    mainScreenSeen = true;
    PlayerPrefs::Default().SetInt("MainScreenSeen", 1);
}

void BaseAdsManager::OnEnable() {
    EventBus::BindUntilDisable<ApplicationPauseEvent>(
        this, [this](const ApplicationPauseEvent& e) { OnApplicationPause(e.paused); });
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
    if (INSTANCE != this) return;
    // The kept manager goes only when the game quits; a desktop quit comes without a pause first, and
    // the play time since the last pause would be lost.
    if (PlayerPrefs::Default().isOpen()) PlayerPrefs::Default().SetFloat("GameTime", GameTime);
    INSTANCE = nullptr;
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

namespace {
// Channels this manager paused, so that coming back resumes only those (not one a player paused).
std::vector<int> sPausedChannels;

void PauseSound(bool paused) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return; // no audio device
    if (paused) {
        for (int c = 0; c < AudioDevice::kChannels; ++c) {
            if (Mix_Playing(c) && !Mix_Paused(c)) {
                AudioDevice::Pause(c, true);
                sPausedChannels.push_back(c);
            }
        }
    } else {
        for (int c : sPausedChannels)
            AudioDevice::Pause(c, false);
        sPausedChannels.clear();
    }
}
} // namespace

void BaseAdsManager::StopTime() {
    // A second advert over the first keeps the scale saved before the first.
    originTimeScale = Time::timeScale() > 0 ? Time::timeScale() : originTimeScale;
    Time::SetTimeScale(0);
    PauseSound(true);
}

void BaseAdsManager::ResetTime() {
    Time::SetTimeScale(originTimeScale);
    PauseSound(false);
}

void BaseAdsManager::OnApplicationPauseOnAds(bool paused) {
    if (paused)
        StopTime();
    else
        ResetTime();
}

void BaseAdsManager::OnApplicationPause(bool) {
    PlayerPrefs::Default().SetFloat("GameTime", GameTime);
}

void BaseAdsManager::Pause() {
    StopTime();
}

bool BaseAdsManager::ThresholdReached(int threshold) const {
    return adsInfoSetting.adsStartModel ? GameTime >= threshold * 60.0f : CurLevel >= threshold;
}

} // namespace tavrine
