#pragma once

#include "ui/ViewBase.h"

namespace tavrine {

class ButtonPro;
class Slider;
class Text;

// The player's coin value (coins per kill) and idle coin income, each with its level, a fill of
// level over maximum and the upgrade button.
class CoinLevelPanel : public ViewBase {
    TAVRINE_TYPE(CoinLevelPanel)

public:
    ButtonPro* coinValueUpBtn = nullptr;
    ButtonPro* coinIncomeUpBtn = nullptr;
    Text* coinValueLevelText = nullptr;
    Text* coinIncomeLevelText = nullptr;
    Slider* coinValueFill = nullptr;
    Slider* coinIncomeFill = nullptr;
    // What the level gives: the coin multiplier and the income per minute (optional).
    Text* coinValueText = nullptr;
    Text* coinIncomeText = nullptr;

    void SetData();
    void OnClickCoinValueUp();
    void OnClickCoinIncomeUp();
};

} // namespace tavrine
