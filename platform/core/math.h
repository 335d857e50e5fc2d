// Small value types shared by the whole engine: vectors and colours.
#pragma once
#include <algorithm>
#include <cmath>

namespace kh {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
  Vec2 xy() const { return {x, y}; }
};

inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Colour with components meant in 0..1; values above 1 count as 1 when read,
// so (255, 255, 255, a) is white at opacity a.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  Color clamped() const {
    auto c = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {c(r), c(g), c(b), c(a)};
  }
  friend bool operator==(Color, Color) = default;
};

// Degrees in [0, 360): how the scene reports Euler angles.
inline float normalizeDegrees(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;  // fmod of a tiny negative can round up to 360
  return d;
}

constexpr float kPi = 3.14159265358979323846f;
inline float toRadians(float deg) { return deg * kPi / 180.0f; }

}  // namespace kh
