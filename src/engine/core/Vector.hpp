/*
 * Plain value types for points, insets, 3D vectors and rotations, with the inline arithmetic that
 * joins them. Their equality operators compare floats exactly, without tolerance. Quat's Rotate
 * and Inverse rely on unit length, which AxisAngle provides for a nonzero axis and products keep
 * up to rounding.
 */
#pragma once
// Small vector and rotation types of the scene: y is up.
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

// Distances in from the four edges of a rectangle.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Insets& a, const Insets& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(float s, Vec3 a) { return a * s; }
  friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vec3& operator+=(Vec3 b) { return *this = *this + b; }
  Vec3& operator-=(Vec3 b) { return *this = *this - b; }
  friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

inline Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
// A zero vector comes back as zero instead of dividing by zero; {3, 0, 4} has length 5 and gives
// {0.6, 0, 0.8}.
inline Vec3 Normalized(Vec3 a) {
  float length = Length(a);
  return length > 0 ? a / length : Vec3{};
}
// t is not clamped: 1.5 goes half the distance past b.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Moves a towards b by at most maxDistance.
inline Vec3 MoveTowards(Vec3 a, Vec3 b, float maxDistance) {
  Vec3 delta = b - a;
  float distance = Length(delta);
  // Returning b itself avoids overshoot and lets callers compare for arrival exactly. From 0
  // towards 10 along x with steps of 4, the results are 4, 8, then 10.
  if (distance <= maxDistance || distance == 0) return b;
  return a + delta * (maxDistance / distance);
}

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat AxisAngle(Vec3 axis, float degrees) {
    Vec3 n = Normalized(axis);
    // Quaternions store half the angle, hence 360 and not 180: 90 degrees about y gives y and w of
    // about 0.707.
    float half = degrees * 3.14159265358979f / 360.0f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }
  // Rotation by z, then x, then y (degrees), the usual order for scene objects.
  static Quat Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AxisAngle({0, 1, 0}, yDegrees) * AxisAngle({1, 0, 0}, xDegrees) * AxisAngle({0, 0, 1}, zDegrees);
  }
  // a * b turns by b first, then by a, so the order of the factors matters.
  friend Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // The conjugate, which equals the inverse only at unit length.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Vec3 Rotate(Vec3 v) const {
    Vec3 q{x, y, z};
    // Expands q * v * inverse(q) into two cross products. For 90 degrees about y, {0, 0, 1}
    // becomes {1, 0, 0}.
    Vec3 t = Cross(q, v) * 2.0f;
    return v + t * w + Cross(q, t);
  }
  // q and its negation turn vectors alike but compare unequal.
  friend bool operator==(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
};

}  // namespace engine
