#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

#include <string>
#include <string_view>

namespace tavrine {

class Button;
class Image;
class Text;
class UIEventListener;

// The game's button. A click plays its sound (not while grey) and calls the method named
// "OnClick" + clickEvent on the view that holds the button: OnClickClose() for the event "Close",
// or OnClickLevel(int) with clickEventID when that method takes an argument. With downUpEvent it
// also calls "OnDown" + clickEvent and "OnUp" + clickEvent on press and release.
class ButtonPro : public Component {
    TAVRINE_TYPE(ButtonPro)

public:
    using SoundPlayer = void (*)(std::string_view name);

    Image* targetImage = nullptr;
    Text* targetText = nullptr;
    std::string clickEvent;
    int clickEventID = 0;
    bool downUpEvent = false;
    std::string sound = "button_normal";

    bool isGrey() const { return mIsGrey; }

    void SetText(const std::string& text);
    void SetBtnGrey(bool isGrey);
    void SetTextRed(bool isRed);
    void SetData(const std::string& text, bool isBtnGrey, bool isTextRed);
    // An upgrade button: the cost in short form, grey and red while the player's coins fall short;
    // at the top level the text of "LEVEL_MAX", grey.
    void Set4LevelUp(float costCoin, bool isMax);

    // Calls the view method for this event header ("OnClick", "OnDown", "OnUp"); false when there
    // is no event, no view or no such method.
    bool Route(std::string_view header);
    // What plays button sounds; the app installs its audio manager's PlaySound.
    static void SetSoundPlayer(SoundPlayer player) { sSoundPlayer = player; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();

    bool mIsGrey = false;
    Color mOrginColor{1, 1, 1, 1};
    WeakRef<Button> mButton;
    WeakRef<UIEventListener> mListener;
    static inline SoundPlayer sSoundPlayer = nullptr;
};

} // namespace tavrine
