#pragma once

#include "ui/ViewBase.h"

#include <string>

namespace tavrine {

class FadeGroup;
class Text;

// The "i" beside a weapon upgrade button: pressing it pops a bubble saying what the upgrade does;
// the bubble's own button closes it. The bubble starts hidden every time the tip is shown.
class ButtonTips : public ViewBase {
    TAVRINE_TYPE(ButtonTips)

public:
    Text* tipsText = nullptr;
    FadeGroup* msgFade = nullptr;

    // Empty text hides the whole tip; otherwise it is shown with that text.
    void SetData(const std::string& text);
    void HideMsg();
    void OnClickTips();
    void OnClickTipsClose();

protected:
    void OnEnable() override;
};

} // namespace tavrine
