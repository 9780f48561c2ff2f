#pragma once

#include <functional>
#include <string>

namespace tavrine {

// Values that can be changed without a new build, from a remote settings service. The game reads them
// only through RemoteConfig, which installs a real service in place of the built-in local file
// (LocalRemoteSettings). Main thread: a service that learns of new values on a thread of its own
// hands them over before it calls back.
class RemoteSettings {
public:
    virtual ~RemoteSettings() = default;
    // The value of `key` as text, or `fallback` when the service has none.
    virtual std::string GetValue(const std::string& key, const std::string& fallback) const = 0;
    // Asks for the latest values; `updated` runs once they are in (at once when they are at hand),
    // and again whenever they change later.
    virtual void Fetch(std::function<void()> updated) = 0;
};

} // namespace tavrine
