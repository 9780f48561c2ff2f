#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace tavrine {

// The JSON written by --state-out at exit. Each subsystem adds the fields it knows about.
class StateReport {
public:
    // A section's function gives its value. An optional section is left out while its value is null.
    static void AddSection(std::string name, std::function<nlohmann::json()> value, bool optional = false);
    static nlohmann::json Build();
    // False (and logged) when the file cannot be written.
    static bool Write(const std::string& path);
    static void Clear();
};

} // namespace tavrine
