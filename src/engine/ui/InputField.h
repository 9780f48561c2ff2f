#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace tavrine {

class GameObject;
class Text;

// A line of text the player types: a click starts editing (SDL text input on), Return or a press
// elsewhere ends it. The text shows in textComponent with a blinking caret; placeholder shows
// while the text is empty and not being edited.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
    TAVRINE_TYPE(InputField)

public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    Text* textComponent = nullptr;
    GameObject* placeholder = nullptr;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0; // characters (not bytes); 0 = no limit
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return mText; }
    void SetText(std::string value);
    bool isFocused() const { return mFocused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnTextInput(const char* utf8) override;
    void OnKeyDown(SDL_Keycode key) override;
    void OnDeselect() override;

    // Number of UTF-8 characters in s.
    static int CharCount(const std::string& s);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool Accepts(uint32_t codepoint, const std::string& current) const;
    std::string mText;
    bool mFocused = false;
};

} // namespace tavrine
