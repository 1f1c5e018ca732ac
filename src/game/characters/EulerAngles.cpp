#include "game/characters/EulerAngles.hpp"

#include <algorithm>
#include <cmath>

namespace Marrowen {

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

}  // namespace

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // fmod of a tiny negative value gives 360 after the shift: that is 0.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

engine::Vec3 EulerDegrees(const engine::Quat& q) {
  // Quat::Euler is R = Ry · Rx · Rz, so R[1][2] = -sin x, R[0][2] / R[2][2] = tan y, R[1][0] / R[1][1] = tan z.
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  const double r12 = 2 * (y * z - w * x);
  const double r02 = 2 * (x * z + w * y);
  const double r22 = 1 - 2 * (x * x + y * y);
  const double r10 = 2 * (x * y + w * z);
  const double r11 = 1 - 2 * (x * x + z * z);
  const double sinX = std::clamp(-r12, -1.0, 1.0);
  double ax, ay, az;
  if (std::fabs(sinX) > 0.9999995) {
    // Looking straight up or down: y and z turn about the same axis; all of it goes to y.
    const double r00 = 1 - 2 * (y * y + z * z);
    const double r20 = 2 * (x * z - w * y);
    ax = std::asin(sinX);
    ay = std::atan2(-r20, r00);
    az = 0;
  } else {
    ax = std::asin(sinX);
    ay = std::atan2(r02, r22);
    az = std::atan2(r10, r11);
  }
  return {WrapDegrees(static_cast<float>(ax * kDegrees)), WrapDegrees(static_cast<float>(ay * kDegrees)),
          WrapDegrees(static_cast<float>(az * kDegrees))};
}

}  // namespace Marrowen
