#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/StringFormat.h"

namespace tavrine {

// Texts by key from TableLanguage, in the current language, formatted with arguments.
class LT {
public:
    static constexpr const char* TAG_DEFAULT = "en";
    static constexpr const char* TAG_EN = "en";
    static constexpr const char* TAG_CN = "cn";
    static constexpr const char* TAG_FR = "fr";
    static constexpr const char* TAG_SP = "sp";
    static constexpr const char* TAG_DE = "de";
    static constexpr const char* TAG_RU = "ru";
    static constexpr const char* TAG_JA = "ja";
    static constexpr const char* TAG_KO = "ko";
    // The row holding each language's own name.
    static constexpr const char* LANGUAGE_NAME = "LANGUAGE_NAME";

    // The languages offered to the player, in order: "en", "cn".
    static const std::vector<std::string>& Tags();

    // The text of `key` in the current language; "[key]" when the key is missing. With arguments,
    // "{0}", "{1}"... are filled in; without, the text comes back as stored, braces included.
    static std::string Get(std::string_view key) { return GetWithArgs(key, {}); }
    template <class... A> static std::string Get(std::string_view key, const A&... args) {
        return GetWithArgs(key, std::vector<std::string>{FormatArg(args)...});
    }
    static std::string GetWithArgs(std::string_view key, const std::vector<std::string>& args);

    // The language the texts are shown in (the saved option, set at start-up and by the settings);
    // "cn" selects the Chinese column and every other tag the English one.
    static const std::string& language();
    static void SetLanguage(std::string_view tag);

    // The tag of the device language; "en" until the app reports the platform's language.
    static const std::string& systemLanguage();
    // `platformLanguage` is a language code with an optional region or script ("zh_CN", "zh-Hant",
    // "es", "pt-BR").
    static void SetSystemLanguage(std::string_view platformLanguage);
    static std::string TagForLanguage(std::string_view platformLanguage);
};

// The short forms game code writes on a key: LTExtension::LT(LTKey::RECEIVE).
struct LTExtension {
    static std::string LT(std::string_view key) { return ::tavrine::LT::Get(key); }
    template <class... A> static std::string LT(std::string_view key, const A&... args) {
        return ::tavrine::LT::Get(key, args...);
    }
};

} // namespace tavrine
