#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tavrine {

class RemoteSettings;

// The game's way to its remote settings: the values of the installed service (the built-in
// LocalRemoteSettings unless one is installed) and the listeners told of every update. Main thread.
class RemoteConfig {
public:
    // The remote value of `key` as text, or `fallback` when there is none.
    static std::string GetValue(const std::string& key, const std::string& fallback);
    // Called after every update; returns nothing to unsubscribe: listeners live for the run.
    static void Subscribe(std::function<void()> onUpdate);
    // Asks the service for the latest values; the listeners hear when they are in.
    static void Reload();
    // Puts a service in place of the current one (null: a fresh built-in); the listeners stay.
    static void Install(std::unique_ptr<RemoteSettings> settings);
    // Forgets the listeners and puts a fresh built-in back (tests).
    static void Clear();
};

} // namespace tavrine
