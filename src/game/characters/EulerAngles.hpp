#pragma once
// A rotation as Euler angles in degrees, the inverse of engine::Quat::Euler (z first, then x, then y): each
// angle in 0 … 360.
#include "engine/core/Vector.hpp"

namespace Marrowen {

engine::Vec3 EulerDegrees(const engine::Quat& rotation);

// An angle in degrees brought into 0 … 360.
float WrapDegrees(float degrees);

}  // namespace Marrowen
