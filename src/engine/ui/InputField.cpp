/*
 * Edits a UTF-8 string at its end while focused and mirrors it into the text component. Typed and
 * assigned text pass the same Accepts and length filter, and onValueChanged is raised only when
 * the stored text differs. ActivateInputField starts SDL text input; editing ends through
 * DeactivateInputField or OnDeselect, and mFocused makes sure onEndEdit is raised once per edit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Text.h"
#include "engine/render/UIJson.h"

#include <cmath>

namespace tavrine {

const TypeInfo& InputField::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info = RegisterClass<InputField, Component>("Tavrine.InputField", &Selectable::StaticType())
                             .Reference("textComponent", &InputField::textComponent)
                             .Reference("placeholder", &InputField::placeholder)
                             .Field("characterLimit", &InputField::characterLimit)
                             .Field("text", &InputField::mText);
        info.AddMember(EnumMember("contentType", &InputField::contentType,
                                  {"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric"}));
        return info;
    }();
    return t;
}

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte
// character such as é counts as 1.
int InputField::CharCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// current is the text accepted so far: a minus passes only as the first character, and a point
// only if there is none yet. Control characters, including tab and newline, are refused for every
// content type.
bool InputField::Accepts(uint32_t cp, const std::string& current) const {
    if (cp < 0x20 || cp == 0x7F) return false;
    switch (contentType) {
    case ContentType::Standard:
        return true;
    case ContentType::IntegerNumber:
        return (cp >= '0' && cp <= '9') || (cp == '-' && current.empty());
    case ContentType::DecimalNumber:
        return (cp >= '0' && cp <= '9') || (cp == '-' && current.empty()) ||
               (cp == '.' && current.find('.') == std::string::npos);
    case ContentType::Alphanumeric:
        return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    }
    return false;
}

// Works with or without focus. Refused characters are dropped one by one rather than failing the
// whole value: for IntegerNumber, "12a-3" becomes "123".
void InputField::SetText(std::string value) {
    // Keep only what could have been typed, within the limit.
    std::string kept;
    for (size_t i = 0; i < value.size();) {
        unsigned char lead = static_cast<unsigned char>(value[i]);
        // The high bits of the first byte give the length of the character; a stray byte counts as
        // 1 so that the loop always advances.
        size_t len = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 1;
        // A character cut off at the end of the string must not count past it.
        len = std::min(len, value.size() - i);
        uint32_t cp = len == 1 ? lead : 0x80; // non-ASCII: only Standard takes it
        if (Accepts(cp, kept) && (characterLimit <= 0 || CharCount(kept) < characterLimit))
            kept += value.substr(i, len);
        i += len;
    }
    if (kept == mText) return;
    mText = std::move(kept);
    onValueChanged.Invoke(mText);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || mFocused) return;
    mFocused = true;
    EventSystem::SetSelected(gameObject());
    // Started after the selection change, because another field's OnDeselect stops SDL text input
    // and would otherwise undo this.
    SDL_StartTextInput();
}

void InputField::DeactivateInputField() {
    if (!mFocused) return;
    // Cleared before the selection is, so that an OnDeselect caused by SetSelected returns early
    // and onEndEdit is not raised twice.
    mFocused = false;
    SDL_StopTextInput();
    if (EventSystem::selected() == gameObject()) EventSystem::SetSelected(nullptr);
    onEndEdit.Invoke(mText);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnTextInput(const char* utf8) {
    if (!mFocused || !utf8) return;
    // Built in a copy, so input of several characters raises one onValueChanged, and the limit
    // counts those already added.
    std::string next = mText;
    std::string in(utf8);
    for (size_t i = 0; i < in.size();) {
        unsigned char lead = static_cast<unsigned char>(in[i]);
        size_t len = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 1;
        len = std::min(len, in.size() - i);
        uint32_t cp = len == 1 ? lead : 0x80;
        if (Accepts(cp, next) && (characterLimit <= 0 || CharCount(next) < characterLimit))
            next += in.substr(i, len);
        i += len;
    }
    if (next == mText) return;
    mText = std::move(next);
    onValueChanged.Invoke(mText);
}

void InputField::OnKeyDown(SDL_Keycode key) {
    if (!mFocused) return;
    if (key == SDLK_BACKSPACE && !mText.empty()) {
        // Remove one whole UTF-8 character.
        size_t i = mText.size() - 1;
        // Steps back over continuation bytes to the first byte of the character: in "a€", 4 bytes
        // long, i goes from 3 to 1 and "a" remains.
        while (i > 0 && (static_cast<unsigned char>(mText[i]) & 0xC0) == 0x80)
            --i;
        mText.erase(i);
        onValueChanged.Invoke(mText);
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        DeactivateInputField();
    }
}

void InputField::OnDeselect() {
    if (!mFocused) return;
    // The selection already moved on: do not clear it again.
    mFocused = false;
    SDL_StopTextInput();
    onEndEdit.Invoke(mText);
}

// Disabling during an edit ends it like Return does: text input stops and onEndEdit is raised.
void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (textComponent) {
        // The caret shows for the first half of each second. It is added only to the displayed
        // string, so mText and the events never contain it.
        const bool caret = mFocused && std::fmod(Time::realtimeSinceStartup(), 1.0f) < 0.5f;
        std::string shown = mText + (caret ? "|" : "");
        if (textComponent->text != shown) textComponent->text = std::move(shown);
    }
    if (placeholder) {
        const bool show = mText.empty() && !mFocused;
        if (placeholder->activeSelf() != show) placeholder->SetActive(show);
    }
}

} // namespace tavrine
