/*
 * Keeps settings from a local JSON file as a flat map of texts. Fetch reads the file and hands it
 * to LoadText, which rebuilds the map; GetValue then answers from it or returns the caller's
 * fallback.
 */
#include "ads/LocalRemoteSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>


namespace tavrine {

std::string LocalRemoteSettings::GetValue(const std::string& key, const std::string& fallback) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? fallback : it->second;
}

bool LocalRemoteSettings::LoadText(const std::string& text) {
    mValues.clear();
    // With exceptions switched off, bad syntax yields a discarded value that the next check
    // catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Remote config: not a JSON object; remote values ignored");
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (value.is_string())
            mValues[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            mValues[key] = value.dump();
        else
            Log::Warning("Remote config: " + key + " is neither a number nor a text; ignored");
    }
    return true;
}

void LocalRemoteSettings::Fetch(std::function<void()> updated) {
    if (auto text = Resources::ReadFile(Platform::dataPath() / "remote_config.json")) {
        LoadText(*text);
    } else {
        mValues.clear();
    }
    // Runs before Fetch returns, also when the file was absent or broken.
    if (updated) updated();
}

} // namespace tavrine
