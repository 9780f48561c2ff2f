#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrine {

// The player's settings, kept directly in the store (not in a record): "Music", "Sound" and
// "Vibration" as the texts "True"/"False" (an absent key reads as on), and "Language" as the tag of
// an offered language.
class Option {
public:
    static bool music() { return GetOption("Music", true); }
    static void SetMusic(bool on) { SetOption("Music", on); }
    static bool sound() { return GetOption("Sound", true); }
    static void SetSound(bool on) { SetOption("Sound", on); }
    static bool vibration() { return GetOption("Vibration", true); }
    static void SetVibration(bool on) { SetOption("Vibration", on); }
    // The chosen language's tag. Until the player chooses, the device language when it is one of
    // the offered ones, else English; a stored tag that is not offered reads the same way.
    static std::string language();
    // Stores the tag and shows the texts in it from now on.
    static void SetLanguage(std::string_view tag);

    // A flag text other than true/false (any letter case) reads as the default, with a warning.
    static bool GetOption(std::string_view key, bool defaultValue);
    static void SetOption(std::string_view key, bool value);
    static std::string GetOption(std::string_view key, std::string_view defaultValue);
    static std::string GetOption(std::string_view key, const char* defaultValue) {
        return GetOption(key, std::string_view(defaultValue));
    }
    static void SetOption(std::string_view key, std::string_view value);
    static void SetOption(std::string_view key, const char* value) {
        SetOption(key, std::string_view(value));
    }
    static int32_t GetOption(std::string_view key, int32_t defaultValue);
    static void SetOption(std::string_view key, int32_t value);
    static float GetOption(std::string_view key, float defaultValue);
    static void SetOption(std::string_view key, float value);
};

} // namespace tavrine
