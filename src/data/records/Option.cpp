/*
 * Reads and writes the player's settings straight in the key-value store, so there is no record to
 * load or save. Flags are kept as the texts True and False, while numbers use the store's own int
 * and float entries. The language is checked against the offered tags both when set and when read,
 * because a stored tag may not be on the list.
 */
#include "data/records/Option.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "tables/LT.h"

#include <algorithm>
#include <cctype>

namespace tavrine {

namespace {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal takes its length from a alone and would read
    // past a shorter b. The casts are needed as std::tolower is undefined for negative char
    // values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

constexpr std::string_view kLanguageKey = "Language";

// Compares tags exactly, so one that differs only in letter case is not offered.
bool IsOffered(std::string_view tag) {
    const auto& tags = LT::Tags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}
} // namespace

std::string Option::language() {
    // Worked out up front because two paths need it: no stored choice, and a stored tag that is
    // not offered.
    const std::string fallback = IsOffered(LT::systemLanguage()) ? LT::systemLanguage() : LT::TAG_DEFAULT;
    PlayerPrefs& prefs = PlayerPrefs::Default();
    if (!prefs.HasKey(kLanguageKey)) return fallback;
    std::string tag = prefs.GetString(kLanguageKey);
    if (IsOffered(tag)) return tag;
    Log::Warning("Option \"Language\" holds \"" + tag + "\", not an offered language; using " + fallback);
    // The stored tag is left in place, so the warning comes back on each read until a new language
    // is set.
    return fallback;
}

void Option::SetLanguage(std::string_view tag) {
    // Refusing before either call keeps the stored tag and the shown language in step.
    if (!IsOffered(tag)) {
        Log::Warning("Language \"" + std::string(tag) + "\" is not offered; the setting is unchanged");
        return;
    }
    PlayerPrefs::Default().SetString(kLanguageKey, tag);
    LT::SetLanguage(tag);
}

bool Option::GetOption(std::string_view key, bool defaultValue) {
    PlayerPrefs& prefs = PlayerPrefs::Default();
    // An absent key is the normal case before the player changes a setting, so it gives the
    // default without a warning.
    if (!prefs.HasKey(key)) return defaultValue;
    std::string text = prefs.GetString(key);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    Log::Warning("Option \"" + std::string(key) + "\" holds \"" + text + "\", not True or False; using " +
                 (defaultValue ? "True" : "False"));
    return defaultValue;
}

void Option::SetOption(std::string_view key, bool value) {
    // The spelling matters little to GetOption, which ignores letter case, but the text must
    // remain one of these two words.
    PlayerPrefs::Default().SetString(key, value ? "True" : "False");
}

std::string Option::GetOption(std::string_view key, std::string_view defaultValue) {
    return PlayerPrefs::Default().GetString(key, defaultValue);
}

void Option::SetOption(std::string_view key, std::string_view value) {
    PlayerPrefs::Default().SetString(key, value);
}

int32_t Option::GetOption(std::string_view key, int32_t defaultValue) {
    return PlayerPrefs::Default().GetInt(key, defaultValue);
}

void Option::SetOption(std::string_view key, int32_t value) {
    PlayerPrefs::Default().SetInt(key, value);
}

float Option::GetOption(std::string_view key, float defaultValue) {
    return PlayerPrefs::Default().GetFloat(key, defaultValue);
}

void Option::SetOption(std::string_view key, float value) {
    PlayerPrefs::Default().SetFloat(key, value);
}

} // namespace tavrine
