/*
 * Small value types for positions, rotations, colours and rectangles, with the scalar helpers that
 * go with them. They are passed and returned by value and own nothing, so copies are independent.
 * Most of the arithmetic is constexpr; what needs a square root or trigonometry runs at run time.
 * Angles are degrees at the interface and are turned into radians with Deg2Rad just before the
 * trigonometry.
 */
#pragma once

#include <cmath>

namespace tavrine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares components exactly, with no tolerance; use math::Approximately for computed floats.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Vectors too short to give a reliable direction become zero, which also avoids dividing
        // by zero. {3, 4} has length 5 and gives {0.6, 0.8}.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped, so values outside 0 to 1 run past the ends: from 0 to 10 at t = 1.5 gives
    // 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed wherever a Vector3 is taken, with z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

// A rotation. The game only ever builds it from Euler angles (degrees) and reads them back.
struct Quaternion {
    // The default is the identity, no rotation.
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion Euler(Vector3 degrees);
    // Angles come back from 0 up to 360, so a z of -90 reads as about 270. When x points almost
    // straight up or down, z is reported as 0.
    Vector3 eulerAngles() const;
    constexpr bool operator==(const Quaternion&) const = default;
};

// Defaults to opaque white, which leaves another colour unchanged when multiplied with it.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Alpha is multiplied too: two colours at alpha 0.5 give 0.25.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Same red, green and blue as Black; only alpha differs, so a Lerp between the two changes
    // nothing but opacity.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Stored as the minimum corner plus a size, so moving x or y shifts the whole rectangle.
// RectTransform places the corner relative to the pivot, so x and y are often negative.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the shared border of two touching rectangles
    // is in both.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

namespace math {
constexpr float Deg2Rad = 3.14159265358979323846f / 180.0f;
constexpr float Rad2Deg = 180.0f / 3.14159265358979323846f;
constexpr float Clamp01(float v) {
    // NaN fails both tests and comes back unchanged.
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
constexpr float Clamp(float v, float lo, float hi) {
    // Expects lo <= hi. The lower bound is tested first, so Clamp(5, 10, 0) gives 10.
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// The tolerance is a millionth of the larger magnitude, but at least 8e-7 so that values near zero
// can match. 1000 and 1000.0005 are equal here (tolerance 0.001); 0 and 0.000001 are not.
bool Approximately(float a, float b);
} // namespace math

} // namespace tavrine
