#pragma once

#include "engine/core/Component.h"

#include <deque>
#include <string>

namespace tavrine {

class GameObject;
class Text;

// The developer overlay kept over every scene: advert timings (time since the last interstitial,
// banner refresh history, the idle and forced advert countdowns), a rewarded-advert test and the
// frame-rate counter. The ads manager reports its timings here; with no overlay the calls do
// nothing. At most one lives: a second destroys its own object.
class DebugManager : public Component {
    TAVRINE_TYPE(DebugManager)

public:
    static inline DebugManager* instance = nullptr;

    GameObject* debugPanel = nullptr;
    GameObject* fps = nullptr;
    GameObject* button = nullptr;
    int afkCd = 0, forceCd = 0, interCd = 0;
    Text* AdsProvider = nullptr;
    Text* reward = nullptr;
    GameObject* rewardBtn = nullptr; // the overlay's rewarded-advert test
    float interTime = 0, afkTime = 0, bannertime = 0, forceTime = 0;
    std::deque<float> timeQueue;
    bool trigger = false;

    // Creates the overlay from its template as a kept object (once); none when it is missing.
    static DebugManager* CreateOverlay();

    void setInterTime();
    void SetBannerTime();
    void UpdateAFKTimeInterval(float seconds);
    void UpdateForceTimeInterval(float seconds);
    void ResetForceTime();

    void OnClickDebugPanel();
    void OnClickFps();
    void ShowReward();
    void Test();
    void AddGold() {}
    void SkipLevel() {}

    // "12.5__3.0__" for the banner refresh history.
    std::string BannerHistory() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void Show(Text* text, float seconds);
    Text* mAfkTime = nullptr;
    Text* mAfkCd = nullptr;
    Text* mForceTime = nullptr;
    Text* mForceCd = nullptr;
    Text* mInterTime = nullptr;
    Text* mInterCd = nullptr;
    Text* mBannerTime = nullptr;
    Text* mBannerHist = nullptr;
};

} // namespace tavrine
