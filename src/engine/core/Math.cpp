#include "engine/core/Math.h"

#include <algorithm>

namespace tavrine {

// Euler angles are applied z, then x, then y (the convention the game's scene data is written in).
Quaternion Quaternion::Euler(Vector3 d) {
    float ex = d.x * math::Deg2Rad * 0.5f, ey = d.y * math::Deg2Rad * 0.5f, ez = d.z * math::Deg2Rad * 0.5f;
    float cx = std::cos(ex), sx = std::sin(ex), cy = std::cos(ey), sy = std::sin(ey), cz = std::cos(ez),
          sz = std::sin(ez);
    Quaternion q;
    q.w = cy * cx * cz + sy * sx * sz;
    q.x = cy * sx * cz + sy * cx * sz;
    q.y = sy * cx * cz - cy * sx * sz;
    q.z = cy * cx * sz - sy * sx * cz;
    return q;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler() above (y-x-z order), angles normalised to [0, 360).
    float sinx = 2.0f * (w * x - y * z);
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ax = std::asin(sinx);
    float ay, az;
    if (std::fabs(sinx) < 0.9999f) {
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        az = 0;
    }
    auto norm = [](float rad) {
        float deg = std::fmod(rad * math::Rad2Deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {norm(ax), norm(ay), norm(az)};
}

bool math::Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f * 8);
}

} // namespace tavrine
