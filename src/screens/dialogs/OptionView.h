#pragma once

#include "ui/ViewBase.h"

#include <string>
#include <vector>

namespace tavrine {

class Button;
class Dropdown;
class RadioBase;
class Text;

// The settings: one switch for music and sound together, one for vibration, the language list and
// the version line. The switches write the saved options at once and mute or unmute the players.
class OptionView : public ViewBase {
    TAVRINE_TYPE(OptionView)

public:
    RadioBase* musicRadio = nullptr;
    RadioBase* vibraitonRadio = nullptr;
    Button* musicBtn = nullptr;
    Button* vibrationBtn = nullptr;
    Dropdown* languageDropdown = nullptr;
    Text* version = nullptr;

    void OnMusicToggle();
    void OnVibrationToggle();
    void OnLanguageChanged(int index);
    void Refresh();
    void OnClickClose();

    // The language list's labels, one per offered language, in order.
    static std::vector<std::string> LanguageNames();

protected:
    void Awake() override;
    void OnOpen() override;
    void OnClose() override;
};

} // namespace tavrine
