/*
 * Small value types for points, rectangles and colours, with arithmetic done component by
 * component, and a conversion of a colour channel to a byte. Their equality is exact, without a
 * tolerance for rounding.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec2 xy() const { return {x, y}; }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
};

/// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(Rect, Rect) = default;
};

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(RectI, RectI) = default;
};

/// Linear RGBA in 0..1, as scene data writes tints.
struct Color {
    // Defaults to opaque white, where the other types here start at zero.
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    friend bool operator==(Color, Color) = default;
};

// Clamps before scaling so that the result fits a byte: 1.7 becomes 255, and 0.5 gives 127.5,
// which lround takes up to 128.
inline std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace platform
