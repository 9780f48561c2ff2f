#pragma once

#include "ui/ViewBase.h"

#include <string>

namespace tavrine {

class InputField;

// The developer's cheat panel (three quick taps under the settings button). Every cheat edits the
// saved records directly, saves them and announces DataChange so the open screens redraw.
class DebugView : public ViewBase {
    TAVRINE_TYPE(DebugView)

public:
    InputField* input1 = nullptr;
    InputField* input2 = nullptr;

    // input1 as a number; 0 when its text is not one.
    int32_t inputInt() const;
    float inputFloat() const;
    // The text parsed as a whole number or a decimal; 0 when it does not parse completely.
    static int32_t ParseInt(const std::string& text);
    static float ParseFloat(const std::string& text);

    void OnClickClear();
    void OnClickSelect();
    void OnClickCollectCount();
    void OnClickCoin();
    void OnClickDiamond();
    void OnClickEnergy();
    void OnClickPower();
    void OnClickFireSpeed();
    void OnClickWeaponPower();
    void OnClickWeaponFireSpeed();
    void OnClickCoinValue();
    void OnClickCoinIncome();
    void OnClickVip();
    void OnClickNoAd();
    void OnClickReporter();
    void OnClickClose();

protected:
    void Awake() override;

private:
    void WeaponLevel(bool speed);
    static void Changed();
};

} // namespace tavrine
