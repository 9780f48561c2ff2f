/*
 * Holds the installed settings service and the listener list in function-local statics, built on
 * first use, so neither depends on the order of static initialisation. Reload passes Notify to the
 * service, which calls it to reach the listeners.
 */
#include "ads/RemoteConfig.h"

#include "ads/LocalRemoteSettings.h"

#include <vector>

namespace tavrine {

namespace {
std::unique_ptr<RemoteSettings>& Settings() {
    static std::unique_ptr<RemoteSettings> sSettings = std::make_unique<LocalRemoteSettings>();
    return sSettings;
}
std::vector<std::function<void()>>& Listeners() {
    static std::vector<std::function<void()>> sListeners;
    return sListeners;
}
void Notify() {
    auto listeners = Listeners(); // a listener may subscribe another
    for (auto& l : listeners)
        if (l) l();
}
} // namespace

std::string RemoteConfig::GetValue(const std::string& key, const std::string& fallback) {
    return Settings()->GetValue(key, fallback);
}

void RemoteConfig::Subscribe(std::function<void()> onUpdate) {
    Listeners().push_back(std::move(onUpdate));
}

void RemoteConfig::Reload() {
    Settings()->Fetch(Notify);
}

// Replacing the service destroys the old one and fetches nothing; a Reload has to follow for that.
void RemoteConfig::Install(std::unique_ptr<RemoteSettings> settings) {
    Settings() = settings ? std::move(settings) : std::make_unique<LocalRemoteSettings>();
}

void RemoteConfig::Clear() {
    Listeners().clear();
    Install(nullptr);
}

} // namespace tavrine
