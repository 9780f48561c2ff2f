#pragma once

#include <string>

namespace tavrine {

// The device's identifier, read once from the platform.
class DeviceID {
public:
    static const std::string& UUID();
};

} // namespace tavrine
