#pragma once
// A 4×4 matrix for the renderer, column-major (m[column][row]) as GL expects, acting on column vectors.
//
// The scene is left-handed with y up (see Vector.hpp and Camera.hpp): a camera looks along its local +z.
// View matrices map world points into that camera frame; the projections below map it to GL's clip space
// (x right, y up, depth -1 at the near plane and +1 at the far plane).
#include "engine/core/Vector.hpp"

namespace engine {

struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Mat4 Identity() { return {}; }
  static Mat4 Translation(Vec3 t) {
    Mat4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
  }
  static Mat4 Scaling(Vec3 s) {
    Mat4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
  }
  static Mat4 Rotation(Quat q) {
    const Vec3 x = q.Rotate({1, 0, 0});
    const Vec3 y = q.Rotate({0, 1, 0});
    const Vec3 z = q.Rotate({0, 0, 1});
    Mat4 r;
    r.m[0][0] = x.x, r.m[0][1] = x.y, r.m[0][2] = x.z;
    r.m[1][0] = y.x, r.m[1][1] = y.y, r.m[1][2] = y.z;
    r.m[2][0] = z.x, r.m[2][1] = z.y, r.m[2][2] = z.z;
    return r;
  }
  // Scale, then rotate, then translate.
  static Mat4 TRS(Vec3 t, Quat q, Vec3 s) { return Translation(t) * Rotation(q) * Scaling(s); }
  // World → the frame of a camera at `position` turned by `rotation`.
  static Mat4 View(Vec3 position, Quat rotation) { return Rotation(rotation.Inverse()) * Translation(-position); }
  // Vertical field of view in degrees; width / height aspect.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    const float t = std::tan(fovYDegrees * 3.14159265358979f / 360.0f);
    Mat4 r;
    r.m[0][0] = 1.0f / (t * aspect);
    r.m[1][1] = 1.0f / t;
    r.m[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.m[2][3] = 1.0f;
    r.m[3][2] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    r.m[3][3] = 0.0f;
    return r;
  }
  // halfHeight: half the view's height in world units.
  static Mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    Mat4 r;
    r.m[0][0] = 1.0f / (halfHeight * aspect);
    r.m[1][1] = 1.0f / halfHeight;
    r.m[2][2] = 2.0f / (farPlane - nearPlane);
    r.m[3][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
  }

  friend Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) {
        float sum = 0;
        for (int k = 0; k < 4; ++k) sum += a.m[k][row] * b.m[c][k];
        r.m[c][row] = sum;
      }
    }
    return r;
  }
  // The point (w = 1) transformed, divided by its w.
  Vec3 TransformPoint(Vec3 p) const {
    const float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    const float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    const float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    const float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    return w != 0 ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
  }
  const float* Data() const { return &m[0][0]; }
};

}  // namespace engine
