/*
 * Gives the widget new text only when a key is set and the language has changed.
 */
#include "tables/TextProLogic.h"

#include "tables/LT.h"

namespace tavrine {

std::optional<std::string> TextProLogic::Update(const std::string& language) {
    if (LTKey.empty() || language == mLastLanguage) return std::nullopt;
    mLastLanguage = language;
    return LT::GetWithArgs(LTKey, args);
}

} // namespace tavrine
