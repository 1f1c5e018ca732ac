#pragma once
// A short random shake of the camera's node, for authored bindings to call.
#include "engine/core/Task.hpp"
#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class CameraController : public engine::ComponentOf<CameraController> {
 public:
  float shakeDuration = 0.1f;   // starting value of the remaining shake time
  float shakeAmount = 0.2f;     // radius of the random offset, world units
  float decreaseFactor = 0.3f;  // how fast the remaining time runs down, per second of frame time
  engine::Vec3 originalPos;     // where the node returns; captured when a shake starts
  float currentShakeDuration = 0;

  void ShakeCamera();
  engine::Task Shake();
};

}  // namespace Marrowen
