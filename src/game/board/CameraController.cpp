/*
 * Offsets the node by a fresh random vector each frame until the shake time has run down, then
 * puts it back.
 */
#include "game/board/CameraController.hpp"

#include "engine/runtime/Engine.hpp"

namespace Marrowen {

void CameraController::ShakeCamera() {
  // No shake when less motion is asked for.
  if (GetEngine().ReducedMotion()) return;
  StartTask(Shake());
}

engine::Task CameraController::Shake() {
  engine::Node& node = GetNode();
  originalPos = node.Position();
  currentShakeDuration = shakeDuration;
  while (currentShakeDuration > 0) {
    node.SetPosition(originalPos + GetEngine().GetRandom().InsideUnitSphere() * shakeAmount);
    // With the defaults, 0.1 runs down at 0.3 per second, a shake of about a third of a second.
    currentShakeDuration -= GetEngine().GetTime().DeltaTime() * decreaseFactor;
    co_await engine::NextFrame();
  }
  node.SetPosition(originalPos);
}

}  // namespace Marrowen
