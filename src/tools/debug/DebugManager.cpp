/*
 * Runs two clocks, one since the last interstitial and one since the last banner, and shows them
 * beside the idle and forced advert figures. Awake claims the single instance and hangs callbacks
 * on AdsConsole; Start binds the buttons and finds the texts. The callbacks act whether or not the
 * panel is open, while Update always advances the clocks but redraws them only when it is.
 * OnDestroy unhooks the callbacks. Each callback holds a WeakRef, so one that outlives the overlay
 * does nothing.
 */
#include "tools/debug/DebugManager.h"

#include "ads/AdsConsole.h"
#include "ads/BaseAdsManager.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Text.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"
#include "tools/DelayExtension.h"
#include "ui/UIUtil.h"

#include <cstdio>

namespace tavrine {

namespace {
constexpr size_t kBannerHistory = 4; // the queue drops its oldest entry when it reaches this
const Color kRewardYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

// Formats 12.34 as "12.3". A value too long for the buffer is cut by snprintf, which still
// terminates the string.
std::string OneDecimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// The overlay's texts are found by object name anywhere below it (inactive panels included).
Text* FindText(GameObject* root, std::string_view name) {
    // With a null root the list stays empty and the result is null. If several texts share the
    // name, the first in the list wins.
    std::vector<Text*> texts;
    if (root) root->GetComponentsInChildren<Text>(texts, true);
    for (Text* t : texts)
        if (t->gameObject()->name() == name) return t;
    return nullptr;
}
} // namespace

const TypeInfo& DebugManager::StaticType() {
    static TypeInfo& t =
        RegisterClass<DebugManager, Component>("Tavrine.DebugManager", &Component::StaticType())
            .Reference("debugPanel", &DebugManager::debugPanel)
            .Reference("fps", &DebugManager::fps)
            .Reference("button", &DebugManager::button)
            .Reference("AdsProvider", &DebugManager::AdsProvider)
            .Reference("reward", &DebugManager::reward)
            .Reference("rewardBtn", &DebugManager::rewardBtn)
            .Method("OnClickDebugPanel", &DebugManager::OnClickDebugPanel)
            .Method("OnClickFps", &DebugManager::OnClickFps)
            .Method("ShowReward", &DebugManager::ShowReward)
            .Method("Test", &DebugManager::Test)
            .Method("AddGold", &DebugManager::AddGold)
            .Method("SkipLevel", &DebugManager::SkipLevel);
    return t;
}

DebugManager* DebugManager::CreateOverlay() {
    // Awake records the instance, so a later call hands back the living overlay instead of loading
    // the template again.
    if (instance) return instance;
    auto prefab = Prefab::Load("Prefabs/UI/View/DebugOverlay");
    if (!prefab) {
        Log::Error("The debug overlay template Prefabs/UI/View/DebugOverlay is missing");
        return nullptr;
    }
    GameObject* go = prefab->Instantiate();
    if (!go) return nullptr;
    GameObject::DontDestroyOnLoad(go);
    return go->GetComponent<DebugManager>();
}

void DebugManager::Awake() {
    // A duplicate leaves before it touches AdsConsole, so the first overlay keeps its callbacks.
    if (instance && instance != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    // The ads manager reports its timings through these slots.
    WeakRef<DebugManager> self(this);
    AdsConsole::interstitialShown = [self] {
        if (DebugManager* m = self.get()) m->setInterTime();
    };
    AdsConsole::bannerShown = [self] {
        if (DebugManager* m = self.get()) m->SetBannerTime();
    };
    AdsConsole::forceCountdown = [self](float seconds) {
        if (DebugManager* m = self.get()) m->UpdateForceTimeInterval(seconds);
    };
    AdsConsole::forceReset = [self] {
        if (DebugManager* m = self.get()) m->ResetForceTime();
    };
}

void DebugManager::OnDestroy() {
    // When a duplicate is destroyed, the slots still belong to the living instance and must stay
    // set.
    if (instance != this) return;
    instance = nullptr;
    AdsConsole::interstitialShown = nullptr;
    AdsConsole::bannerShown = nullptr;
    AdsConsole::forceCountdown = nullptr;
    AdsConsole::forceReset = nullptr;
}

void DebugManager::Start() {
#ifdef NDEBUG
    if (button) button->SetActive(false);
#else
    if (button) button->SetActive(true);
#endif
    // The overlay is no view, so its buttons are bound here rather than routed by name.
    WeakRef<DebugManager> self(this);
    if (button)
        UIUtil::OnClick(button->GetComponent<Button>(), [self] {
            if (DebugManager* m = self.get()) m->OnClickDebugPanel();
        });
    if (rewardBtn)
        UIUtil::OnClick(rewardBtn->GetComponent<Button>(), [self] {
            if (DebugManager* m = self.get()) m->ShowReward();
        });
    GameObject* root = gameObject();
    // A name that is not found leaves its pointer null; each later use checks for that, so a
    // template may leave texts out.
    mAfkTime = FindText(root, "AfkTime");
    mAfkCd = FindText(root, "AfkCd");
    mForceTime = FindText(root, "ForceTime");
    mForceCd = FindText(root, "ForceCd");
    mInterTime = FindText(root, "InterTime");
    mInterCd = FindText(root, "InterCd");
    mBannerTime = FindText(root, "BannerTime");
    mBannerHist = FindText(root, "BannerHist");
}

void DebugManager::Show(Text* text, float seconds) {
    if (text) text->SetText(OneDecimal(seconds));
}

void DebugManager::Update() {
    const float dt = Time::deltaTime();
    interTime += dt;
    bannertime += dt;
    // The clocks always run; their texts (a new string each) are written only while the panel shows,
    // so the overlay costs the battle nothing per frame.
    if (!debugPanel || !debugPanel->activeInHierarchy()) return;
    Show(mInterTime, interTime);
    // The flag stays set while the panel is hidden, so a banner shown in the meantime still
    // reaches the history text on the first update with the panel open.
    if (trigger) {
        trigger = false;
        if (mBannerHist) mBannerHist->SetText(BannerHistory());
    }
    Show(mBannerTime, bannertime);
}

void DebugManager::setInterTime() {
    interTime = 0;
    Log::Info("InterTime");
}

// The interval is queued before the clock is reset, or 0 would be stored. With three entries
// queued, a fourth brings the size to 4 and the oldest is dropped, so at most three remain between
// calls.
void DebugManager::SetBannerTime() {
    timeQueue.push_back(bannertime);
    bannertime = 0;
    trigger = true;
    if (timeQueue.size() >= kBannerHistory) timeQueue.pop_front();
}

std::string DebugManager::BannerHistory() const {
    std::string s;
    for (float t : timeQueue)
        s += OneDecimal(t) + "__";
    return s;
}

void DebugManager::UpdateAFKTimeInterval(float seconds) {
    afkTime = seconds;
    Show(mAfkTime, seconds);
}

// Reached through the forceCountdown slot. Unlike the clocks in Update, this text is written even
// while the panel is hidden.
void DebugManager::UpdateForceTimeInterval(float seconds) {
    forceTime = seconds;
    Show(mForceTime, seconds);
}

void DebugManager::ResetForceTime() {
    Show(mForceTime, 0);
}

void DebugManager::OnClickDebugPanel() {
    if (!debugPanel) return;
    if (debugPanel->activeSelf()) {
        debugPanel->SetActive(false);
        return;
    }
    // The limits are read afresh at each opening, so a value changed while the panel is open shows
    // only after closing and opening it again. The texts are filled before the panel is activated.
    afkCd = static_cast<int>(BaseAdsManager::AFK_ADS);
    forceCd = static_cast<int>(BaseAdsManager::FORCE_ADS);
    interCd = static_cast<int>(BaseAdsManager::INTER_ADS);
    if (mAfkCd) mAfkCd->SetText(std::to_string(afkCd));
    if (mForceCd) mForceCd->SetText(std::to_string(forceCd));
    if (mInterCd) mInterCd->SetText(std::to_string(interCd));
    if (AdsProvider)
        AdsProvider->SetText(BaseAdsManager::INSTANCE ? BaseAdsManager::INSTANCE->GaSdkName() : "none");
    debugPanel->SetActive(true);
}

void DebugManager::OnClickFps() {
    if (fps) fps->SetActive(!fps->activeSelf());
}

void DebugManager::ShowReward() {
    BaseAdsManager* ads = BaseAdsManager::INSTANCE;
    if (!ads) return;
    // The reward may arrive after the overlay is gone, so the reference is resolved when the
    // callback runs. It is resolved again two seconds later, before the text turns back to white,
    // because the overlay may also go during the delay.
    ads->ShowRewardAds(RewardType::Test, [self = WeakRef<DebugManager>(this)] {
        DebugManager* me = self.get();
        if (!me || !me->reward) return;
        me->reward->color = kRewardYellow;
        DelayExtension::DelayDo(me, 2.0f, [self] {
            if (DebugManager* m = self.get(); m && m->reward) m->reward->color = Color{1, 1, 1, 1};
        });
    });
}

void DebugManager::Test() {
    if (BaseAdsManager::INSTANCE) BaseAdsManager::INSTANCE->ShowForceInterstitial();
}

} // namespace tavrine
