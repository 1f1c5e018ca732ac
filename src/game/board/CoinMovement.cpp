/*
 * Animates a node through frame-by-frame tasks, one for the spin and two for vertical moves. Both
 * vertical moves write the world height, so the shared stop flag has to end the bob before the
 * rise takes over.
 */
#include "game/board/CoinMovement.hpp"

#include <algorithm>

#include "engine/runtime/Engine.hpp"

namespace Marrowen {

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

void SetWorldY(engine::Node& node, float y) {
  engine::Vec3 position = node.Position();
  position.y = y;
  node.SetPosition(position);
}

}  // namespace

void CoinMovement::OnStart() { StartTask(Rotate()); }

engine::Task CoinMovement::Rotate() {
  // Per frame, not per second; the spin goes on while a collected coin rises.
  for (;;) {
    engine::Node& node = GetNode();
    node.SetLocalRotation(node.LocalRotation() * engine::Quat::AxisAngle({1, 0, 0}, -RotateSpeed));
    co_await engine::EndOfFrame();
  }
}

engine::Task CoinMovement::Bounce() {
  const float bounceTime = 1.0f;
  const float half = bounceTime * 0.5f;
  for (;;) {
    // Read again on each cycle; the clamped descent ends exactly at startY, so the bob does not
    // drift.
    const float startY = GetNode().Position().y;
    const float endY = startY + 0.5f;
    for (float t = 0; t < half;) {
      // Tested before the height is written, so a stopped bob cannot pull a rising coin back down.
      if (stop) co_return;
      t += GetEngine().GetTime().DeltaTime();
      SetWorldY(GetNode(), startY + (endY - startY) * Clamp01(t / half));
      co_await engine::EndOfFrame();
    }
    for (float r = 0; r < half;) {
      if (stop) co_return;
      r += GetEngine().GetTime().DeltaTime();
      SetWorldY(GetNode(), endY + (startY - endY) * Clamp01(r / half));
      co_await engine::EndOfFrame();
    }
  }
}

engine::Task CoinMovement::Up() {
  const float duration = 1.0f;
  const float half = duration * 0.5f;
  const float startY = GetNode().Position().y;
  const float endY = startY + 10.0f;
  float t = 0;
  while (t < half) {
    t += GetEngine().GetTime().DeltaTime();
    // A late frame may push t past half: 0.52 / 0.5 is 1.04, clamped to 1, so the rise ends at
    // exactly 10 units.
    SetWorldY(GetNode(), startY + (endY - startY) * Clamp01(t / half));
    co_await engine::EndOfFrame();
  }
  engine::Node& node = GetNode();
  node.GetScene()->Destroy(node);
}

void CoinMovement::GoUp() {
  stop = true;
  StartTask(Up());
}

}  // namespace Marrowen
