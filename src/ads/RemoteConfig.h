#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tavrine {

// Values that can be changed without a new build, read from "remote_config.json" in the data folder
// (a JSON object; numbers and texts are both read as text). A missing file means no remote values; a
// broken one is logged and ignored. Main thread.
class RemoteConfig {
public:
    // The remote value of `key` as text, or `fallback` when there is none.
    static std::string GetValue(const std::string& key, const std::string& fallback);
    // Called after every (re)load; returns nothing to unsubscribe: listeners live for the run.
    static void Subscribe(std::function<void()> onUpdate);
    // Reads the file again and tells every listener.
    static void Reload();
    // Replaces the values from a text (tests, and the file reader).
    static bool LoadText(const std::string& text);
    static void Clear();
};

} // namespace tavrine
