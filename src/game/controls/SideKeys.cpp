/*
 * Turns key presses into taps on the board. On each update the eight keys are checked, a pressed
 * one is mapped to a side, and the first of that side's tap targets that lies on screen is tapped
 * through the engine's input. The move itself is left to whatever handles that tap.
 */
#include "game/controls/SideKeys.hpp"

#include "engine/render/Camera.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/autoplay/BoardReader.hpp"
#include "game/board/BoardSetting.hpp"

namespace Marrowen {

std::optional<LayoutPosition> SideKeys::SideFor(engine::Key key) {
  switch (key) {
    case engine::Key::Right:
    case engine::Key::D:
      return LayoutPosition::Left;
    case engine::Key::Left:
    case engine::Key::A:
      return LayoutPosition::Right;
    case engine::Key::Down:
    case engine::Key::S:
      return LayoutPosition::Top;
    case engine::Key::Up:
    case engine::Key::W:
      return LayoutPosition::Bottom;
    default:
      return std::nullopt;
  }
}

void SideKeys::OnUpdate() {
  const engine::Input& input = GetEngine().GetInput();
  for (engine::Key key : {engine::Key::Left, engine::Key::Right, engine::Key::Up, engine::Key::Down, engine::Key::W,
                          engine::Key::A, engine::Key::S, engine::Key::D}) {
    if (!input.KeyPressedThisFrame(key)) continue;
    // Keys are handled one by one, so Left and A pressed in the same frame tap the Right side
    // twice.
    if (const auto side = SideFor(key)) TapSide(*side);
  }
}

bool SideKeys::TapSide(LayoutPosition side) {
  const BoardSetting* settings = GetNode().GetScene()->FindComponent<BoardSetting>();
  const engine::Camera* camera = engine::Camera::Main(*GetNode().GetScene());
  if (!settings || !settings->Board() || !camera) return false;
  const engine::Vec2 screen = GetEngine().ScreenSize();
  for (const engine::Node* target : TapTargetsOf(*settings->Board(), side)) {
    const engine::Vec3 point = camera->WorldToScreenPoint(target->Position());
    // A target at or behind the camera has no usable screen point. The upper bounds are exclusive:
    // on a screen 1080 wide, x = 1080 is already outside.
    if (point.z <= 0 || point.x < 0 || point.y < 0 || point.x >= screen.x || point.y >= screen.y) continue;
    GetEngine().GetInput().Tap({point.x, point.y});
    return true;
  }
  return false;
}

}  // namespace Marrowen
