#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavrine {

// What the TextPro text component shows, without the widget: the keyed text, applied again only
// when the language setting changed since it was last applied.
class TextProLogic {
public:
    // Best-fit sizing runs from this size up to the widget's own font size.
    static constexpr int kMinFontSize = 10;

    // The key to show; empty to leave the widget's text alone.
    std::string LTKey;
    std::vector<std::string> args;

    // The text to set on the widget this frame (given the current language setting), or none when
    // the widget keeps what it has.
    std::optional<std::string> Update(const std::string& language);
    // Forces the next Update to apply the text, e.g. after the key or arguments changed.
    void Invalidate() { mLastLanguage.clear(); }
    const std::string& lastLanguage() const { return mLastLanguage; }

private:
    std::string mLastLanguage;
};

} // namespace tavrine
