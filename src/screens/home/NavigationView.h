#pragma once

#include "ui/ViewBase.h"

#include <string>

namespace tavrine {

class Button;
class GameObject;
class Slider;
class Text;

// The top bar over the main and mining screens and after a win: coins, energy with its recharge
// timer, diamonds, the settings button and the hidden way into the debug console (three quick taps).
class NavigationView : public ViewBase {
    TAVRINE_TYPE(NavigationView)

public:
    // Seconds within which a tap counts as part of a quick series.
    static constexpr float kDebugTapWindow = 0.5f;

    GameObject* blackSetting = nullptr;
    Text* coinText = nullptr;
    Text* energyText = nullptr;
    Slider* energyFill = nullptr;
    GameObject* energyTipsObj = nullptr;
    Text* energyTips = nullptr;
    Text* diamondText = nullptr;
    Button* settingBtn = nullptr;
    Button* debugBtn = nullptr;

    static inline NavigationView* sIns = nullptr;

    // "00:05", "01:05", "10:00", "125:00": minutes are never folded into hours.
    static std::string TimeStr(int seconds);

    void RefreshUI();
    // One tap of the debug button at game time `now`; true when it opened the console.
    bool DebugTap(float now);
    int debugHits() const { return mDebugHit; }

    void OnClickAddCoin();
    void OnClickAddDiamond();
    void OnClickAddEnergy();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnOpen() override;
    void Update() override;

private:
    int mDebugHit = 0;
    float mLastDebugHit = -1000;
};

} // namespace tavrine
