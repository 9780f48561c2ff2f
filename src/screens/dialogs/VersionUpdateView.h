#pragma once

#include "ui/ViewBase.h"

#include <string_view>

namespace tavrine {

class ButtonPro;
class Text;

// Tells the player a newer version is out. Below the lowest supported version the update is forced
// (cancel does nothing); below the newest one it is only offered.
class VersionUpdateView : public ViewBase {
    TAVRINE_TYPE(VersionUpdateView)

public:
    Text* content = nullptr;
    ButtonPro* cancelBtn = nullptr;
    bool enableCancel = true;

    void OnClickConfirm();
    void OnClickCancel();

    // <0, 0, >0 as version a is older than, the same as or newer than b. Dotted whole numbers
    // ("1.10.2"); a missing part counts as 0 and a part that is no number as 0 too (logged), so a
    // damaged saved version never stops the game.
    static int CompareVersion(std::string_view a, std::string_view b);
    // Whether the saved versions ask for an update of this app.
    static bool UpdateDue();

protected:
    void OnOpen() override;
};

} // namespace tavrine
