/*
 * The first call stores the platform's answer in a function static, and later calls return that
 * same string.
 */
#include "tools/debug/DeviceID.h"

#include "engine/platform/Platform.h"

namespace tavrine {

const std::string& DeviceID::UUID() {
    static const std::string uuid = Platform::deviceUniqueIdentifier();
    return uuid;
}

} // namespace tavrine
