#pragma once

#include "screens/upgrade/UpgradeViewBase.h"

namespace tavrine {

class LevelPanel;
class RectTransform;
class SkinPanel;

// The ship screen: fire power and fire speed of the skin in use, and the skins.
class AircraftUpgradeView : public UpgradeViewBase {
    TAVRINE_TYPE(AircraftUpgradeView)

public:
    LevelPanel* levelPanel = nullptr;
    SkinPanel* skinPanel = nullptr;

    // The fire-power button, for the upgrade tutorial (set on every opening). Its object is named
    // "tutorialPowerUpBtn" in the template, which is how the main screen finds it.
    static inline RectTransform* tutorialPowerUpBtn = nullptr;

protected:
    void Awake() override;
    void OnOpen() override;
    void OnDestroy() override;
    void Redraw() override;

private:
    RectTransform* mPowerUpRect = nullptr;
};

} // namespace tavrine
