#include "tools/TimeUtil.h"

#include "engine/core/Time.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace tavrine {

namespace {

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

std::unordered_map<std::string, double, KeyHash, std::equal_to<>>& Records() {
    static std::unordered_map<std::string, double, KeyHash, std::equal_to<>> sRecords;
    return sRecords;
}

} // namespace

bool TimeUtil::CheckInterval(std::string_view key, float interval) {
    const double now = Time::timeAsDouble();
    auto& records = Records();
    auto it = records.find(key);
    if (it == records.end()) {
        records.emplace(std::string(key), now);
        return true;
    }
    // The elapsed time is compared in float, the precision intervals are written in: a check exactly
    // one interval later passes instead of missing by the float-to-double rounding of `interval`.
    if (static_cast<float>(now - it->second) < interval) return false;
    it->second = now;
    return true;
}

bool IntervalGate::Check(float interval) {
    const double now = Time::timeAsDouble();
    if (mAccepted && static_cast<float>(now - mLast) < interval) return false;
    mLast = now;
    mAccepted = true;
    return true;
}

} // namespace tavrine
