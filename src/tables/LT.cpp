/*
 * Turns text keys into shown texts and device language codes into tags. The current language and
 * the device language are separate module state: setting one leaves the other alone, and only the
 * current one decides which column GetWithArgs reads.
 */
#include "tables/LT.h"

#include <cctype>

#include "tables/TableLanguage.h"

namespace tavrine {

namespace {
std::string sLanguage = LT::TAG_DEFAULT;
std::string sSystemLanguage = LT::TAG_DEFAULT;
} // namespace

const std::vector<std::string>& LT::Tags() {
    static const std::vector<std::string> tags = {TAG_EN, TAG_CN};
    return tags;
}

std::string LT::GetWithArgs(std::string_view key, const std::vector<std::string>& args) {
    const TableLanguage* row = TableLanguage::Get(std::string(key));
    if (!row) {
        std::string missing;
        missing.reserve(key.size() + 2);
        return missing.append("[").append(key).append("]");
    }
    // Tags are compared exactly, so a raw code such as "zh" must go through TagForLanguage before
    // it can select the Chinese column.
    const std::string& text = sLanguage == TAG_CN ? row->cn() : row->en();
    if (args.empty()) return text;
    return StringFormatArgs(text, args);
}

const std::string& LT::language() {
    return sLanguage;
}
void LT::SetLanguage(std::string_view tag) {
    sLanguage = tag;
}

const std::string& LT::systemLanguage() {
    return sSystemLanguage;
}
void LT::SetSystemLanguage(std::string_view platformLanguage) {
    sSystemLanguage = TagForLanguage(platformLanguage);
}

std::string LT::TagForLanguage(std::string_view platformLanguage) {
    std::string code;
    // Only the part before the first separator counts: "zh-Hant" becomes "zh" and gives "cn",
    // while "pt-BR" becomes "pt", matches nothing and gives "en". The cast is needed because
    // tolower is undefined for negative char values.
    for (char c : platformLanguage) {
        if (c == '_' || c == '-' || c == '.') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Chinese in every script and region reads the one Chinese column.
    if (code == "zh" || code == "chinese") return TAG_CN;
    if (code == "es") return TAG_SP;
    if (code == "ru") return TAG_RU;
    if (code == "ko") return TAG_KO;
    if (code == "ja") return TAG_JA;
    if (code == "fr") return TAG_FR;
    if (code == "de") return TAG_DE;
    return TAG_EN;
}

} // namespace tavrine
