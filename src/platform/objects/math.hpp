/*
 * Plain arithmetic on small by-value structs for positions, sizes and colours. Vectors start at
 * zero and a Color starts as opaque white, and equality compares members exactly, with no
 * tolerance. Angles are passed in degrees; rotate turns them into radians itself.
 */
#pragma once
// Small value types of the engine: vectors in canvas units, colours in 0..1.

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend bool operator==(Vec2, Vec2) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec2 xy() const { return {x, y}; }
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(Color, Color) = default;
};

inline constexpr float k_pi = 3.14159265358979323846f;
inline constexpr float k_deg_to_rad = k_pi / 180.0f;

// Counter-clockwise with y up: (1, 0) turned by 90 degrees gives about (0, 1).
inline Vec2 rotate(Vec2 v, float degrees) {
    const float r = degrees * k_deg_to_rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Degrees folded into [0, 360), the way angles are reported to the game.
inline float wrap_degrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 arrives here as -90 and becomes 270.
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle such as -1e-6 rounds to exactly 360 in the line above; this brings it
    // back to 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

// t is not clamped, so values outside 0..1 go past the two ends.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }
inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace engine
