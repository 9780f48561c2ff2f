#pragma once

#include "ads/RemoteSettings.h"

#include <map>

namespace tavrine {

// The built-in remote settings: "remote_config.json" in the data folder, a JSON object whose numbers
// and texts are both read as text. A missing file means no values; a broken one is logged and ignored.
class LocalRemoteSettings : public RemoteSettings {
public:
    std::string GetValue(const std::string& key, const std::string& fallback) const override;
    // Reads the file again.
    void Fetch(std::function<void()> updated) override;
    // Replaces the values from a text; false (logged, values emptied) when it is no JSON object.
    bool LoadText(const std::string& text);

private:
    std::map<std::string, std::string> mValues;
};

} // namespace tavrine
