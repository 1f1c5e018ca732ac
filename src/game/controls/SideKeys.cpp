/*
 * Turns key presses into taps on the board's sides. Each frame OnUpdate maps newly pressed keys to
 * sides through SideFor, and PushSide looks for a tile of that side that a player could tap at
 * that moment, then calls OnTap on its receiver. The board and camera are looked up afresh for
 * each push, so nothing is cached between frames.
 */
#include "game/controls/SideKeys.hpp"

#include "engine/render/Camera.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "game/autoplay/BoardReader.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/TileInputReceiver.hpp"
#include "game/flow/GameManager.hpp"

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
  // Keys are handled one by one, so two pressed in the same frame push in the order of this list,
  // and an arrow and a letter for the same side each make an attempt.
  for (engine::Key key : {engine::Key::Left, engine::Key::Right, engine::Key::Up, engine::Key::Down, engine::Key::W,
                          engine::Key::A, engine::Key::S, engine::Key::D}) {
    if (!input.KeyPressedThisFrame(key)) continue;
    if (const auto side = SideFor(key)) PushSide(*side);
  }
}

bool SideKeys::PushSide(LayoutPosition side) {
  const GameManager* manager = GameManager::Instance();
  // Checked before any scene lookup; a key outside play is dropped, not kept for later.
  if (!manager || manager->GetGameState() != GameState::Playing) return false;
  engine::Scene& scene = *GetNode().GetScene();
  const BoardSetting* settings = scene.FindComponent<BoardSetting>();
  const engine::Camera* camera = engine::Camera::Main(scene);
  if (!settings || !settings->Board() || !camera) return false;
  const engine::Vec2 screen = GetEngine().ScreenSize();
  for (const engine::Node* target : TapTargetsOf(*settings->Board(), side)) {
    if (!target->ActiveInHierarchy()) continue;
    auto* receiver = target->GetComponent<TileInputReceiver>();
    if (!receiver || !receiver->IsActiveAndEnabled()) continue;
    const engine::Vec3 point = camera->WorldToScreenPoint(target->Position());
    // Skips a target behind the camera or off screen and tries the next one. The far edges are
    // exclusive: on a screen 1080 wide, x = 1080 is already outside.
    if (point.z <= 0 || point.x < 0 || point.y < 0 || point.x >= screen.x || point.y >= screen.y) continue;
    // Whatever the UI draws over the side (a panel, the game-over card) keeps the key from it.
    if (engine::UiRaycast(scene, {point.x, point.y})) return false;
    // One tap stands for the whole side, so the loop ends at the first usable target.
    receiver->OnTap();
    return true;
  }
  return false;
}

}  // namespace Marrowen
