#pragma once

#include <algorithm>
#include <cstdint>

// Arithmetic on 32-bit ARGB pixels shared by the bakers and the direct draws.
namespace tavrine::pixel {

inline uint32_t Pack(int r, int g, int b, int a) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// Premultiplied sums to a straight-alpha pixel; `area` is the weight of full coverage.
// One division per pixel: bakes of big panels spend most of their time here.
inline uint32_t Unpremultiply(float r, float g, float b, float a, float area) {
    if (a <= 0) return 0;
    auto c = [](float v) { return std::clamp(static_cast<int>(v + 0.5f), 0, 255); };
    const float inv = 1.0f / a;
    return Pack(c(r * inv), c(g * inv), c(b * inv), c(a / area));
}

// a and b blended per channel, w (0..256) being b's share; two channels per multiply.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const uint32_t ag = (((a >> 8) & 0xFF00FFu) * v + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

} // namespace tavrine::pixel
