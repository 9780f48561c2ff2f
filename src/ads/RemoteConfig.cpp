#include "ads/RemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

namespace tavrine {

namespace {
std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> sValues;
    return sValues;
}
std::vector<std::function<void()>>& Listeners() {
    static std::vector<std::function<void()>> sListeners;
    return sListeners;
}
} // namespace

std::string RemoteConfig::GetValue(const std::string& key, const std::string& fallback) {
    auto it = Values().find(key);
    return it == Values().end() ? fallback : it->second;
}

void RemoteConfig::Subscribe(std::function<void()> onUpdate) {
    Listeners().push_back(std::move(onUpdate));
}

bool RemoteConfig::LoadText(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Remote config: not a JSON object; remote values ignored");
        return false;
    }
    Values().clear();
    for (const auto& [key, value] : j.items()) {
        if (value.is_string())
            Values()[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            Values()[key] = value.dump();
        else
            Log::Warning("Remote config: " + key + " is neither a number nor a text; ignored");
    }
    return true;
}

void RemoteConfig::Reload() {
    std::ifstream in(Platform::dataPath() / "remote_config.json", std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        if (!LoadText(text.str())) Values().clear();
    } else {
        Values().clear();
    }
    auto listeners = Listeners(); // a listener may subscribe another
    for (auto& l : listeners)
        if (l) l();
}

void RemoteConfig::Clear() {
    Values().clear();
    Listeners().clear();
}

} // namespace tavrine
