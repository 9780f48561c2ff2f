#pragma once

#include "ui/ViewBase.h"

namespace tavrine {

class ButtonPro;
class ButtonTips;
class ScrollRect;
class Slider;
class Text;

// Power and speed of the equipped special weapon. A weapon level never passes the ship's level of
// the same kind; without a weapon both buttons read 0 and do nothing.
class WeaponLevelPanel : public ViewBase {
    TAVRINE_TYPE(WeaponLevelPanel)

public:
    ButtonPro* powerUpBtn = nullptr;
    ButtonPro* speedUpBtn = nullptr;
    Text* powerLevelText = nullptr;
    Text* speedLevelText = nullptr;
    Slider* powerFill = nullptr;
    Slider* speedFill = nullptr;
    ButtonTips* powerTips = nullptr;
    ButtonTips* speedTips = nullptr;
    ScrollRect* scroll = nullptr;

    void SetData();
    void OnClickPowerUp();
    void OnClickSpeedUp();
};

} // namespace tavrine
