/*
 * Plays unattended by reacting to two events. A finished deal starts PlayBoard, which taps one
 * side after another; a game over stops that task and starts NextGame, which asks GameManager for
 * another game. PressPlay gets the first game going from the start screen. The tasks sleep between
 * steps, so after a pause they look again at the game state or the board's handle before acting.
 */
#include "game/autoplay/Autoplay.hpp"

#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/autoplay/BoardReader.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/board/MiscSetting.hpp"
#include "game/flow/GameManager.hpp"
#include "game/instances/SharedInstance.hpp"
#include "game/screens/PauseController.hpp"

namespace Marrowen {

Autoplay* Autoplay::Instance() { return SharedInstance<Autoplay>::Get(); }

void Autoplay::OnCreate() { SharedInstance<Autoplay>::Register(*this, DuplicateRemoval::Immediately); }

void Autoplay::OnEnable() {
  // A deal is complete: play the board.
  dealSubscription_ = BoardSpawner::SpawnMovableInput.Subscribe([this](bool ready) {
    if (!ready) return;
    // One board task at a time: a new deal replaces the task still tapping the previous board.
    StopTask(boardTask_);
    boardTask_ = StartTask(PlayBoard());
  });
  stateSubscription_ = GameManager::GameStateChanged.Subscribe([this](GameState newState, GameState) {
    if (newState == GameState::GameOver) {
      StopTask(boardTask_);
      StartTask(NextGame());
    }
  });
}

void Autoplay::OnDisable() {
  dealSubscription_.Reset();
  stateSubscription_.Reset();
}

void Autoplay::OnStart() { StartTask(PressPlay()); }

void Autoplay::OnUpdate() {
  // The handle empties when its controller is destroyed, for example by a scene load, and the
  // search then runs again.
  if (!pause_) pause_ = GetNode().GetScene()->FindComponent<PauseController>();
  const PauseController* pause = pause_.Get();
  const engine::Button* resume = pause && pause->Paused() ? pause->resumeButton.Get() : nullptr;
  const auto* rect = resume ? resume->GetNode().GetComponent<engine::RectTransform>() : nullptr;
  // A tap still waiting in the queue blocks another one; otherwise every paused frame would add a
  // tap.
  if (!rect || !resume->GetNode().ActiveInHierarchy() || GetEngine().GetInput().QueuedEventCount() > 0) return;
  GetEngine().GetInput().Tap(rect->ScreenRect().Center());
}

engine::Task Autoplay::Pause() {
  co_await engine::WaitForSeconds(GetEngine().GetRandom().Range(minTapPause, maxTapPause));
}

// The start screen's play control, pressed once the scene is up.
engine::Task Autoplay::PressPlay() {
  co_await Pause();
  co_await CloseTutorialIfShown();
  GameManager* manager = GameManager::Instance();
  if (manager && manager->GetGameState() == GameState::Prepare) manager->StartGame();
}

engine::Task Autoplay::CloseTutorialIfShown() {
  const MiscSetting* misc = GetNode().GetScene()->FindComponent<MiscSetting>();
  const engine::Node* panel = misc ? misc->TutorialPanel().Get() : nullptr;
  if (!panel || !panel->ActiveInHierarchy()) co_return;
  const engine::Button* close = panel->GetComponentInChildren<engine::Button>();
  const auto* rect = close ? close->GetNode().GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) co_return;
  co_await Pause();  // reading the tutorial
  GetEngine().GetInput().Tap(rect->ScreenRect().Center());
  // Leaves a frame for the queued tap to be processed before the caller goes on.
  co_await engine::NextFrame();
}

engine::Task Autoplay::PlayBoard() {
  co_await CloseTutorialIfShown();
  const BoardSetting* settings = GetNode().GetScene()->FindComponent<BoardSetting>();
  if (!settings || !settings->Board()) co_return;
  const engine::Handle<Board> board = settings->Board();

  std::vector<LayoutPosition> sides;
  if (mode == AutoplayMode::Solve) {
    // The full order is worked out before the first tap, while the tiles still lie as dealt. If no
    // pattern or no order is found, `sides` stays empty and the board is left alone.
    std::optional<Grid> pattern = ReadDealtPattern(*board);
    if (pattern) sides = FindSolvingOrder(*pattern).value_or(std::vector<LayoutPosition>{});
  } else {
    const auto& all = LayoutPositionExtension::selectableLayoutPositions();
    // Four independent draws, so a side can repeat: Left, Left, Top, Right never pushes Bottom.
    for (int i = 0; i < 4; ++i) sides.push_back(all[static_cast<std::size_t>(GetEngine().GetRandom().Range(0, 4))]);
  }
  for (LayoutPosition side : sides) {
    co_await Pause();
    if (!board) co_return;  // the scene went away
    TapSide(*board, side);
  }
}

bool Autoplay::TapSide(const Board& board, LayoutPosition side) {
  // Takes the first target that is on screen, so a side whose tiles are out of view can still be
  // tapped through a slot.
  for (const engine::Node* target : TapTargetsOf(board, side)) {
    if (TapScreenPointOf(*target)) return true;
  }
  return false;
}

bool Autoplay::TapScreenPointOf(const engine::Node& node) {
  const engine::Camera* camera = engine::Camera::Main(*GetNode().GetScene());
  if (!camera) return false;
  const engine::Vec3 point = camera->WorldToScreenPoint(node.Position());
  const engine::Vec2 screen = camera->ScreenSize();
  // A point with z at or below 0 is not in front of the camera. The far edges are exclusive: at a
  // width of 1080, x = 1079.5 passes and 1080 does not.
  if (point.z <= 0 || point.x < 0 || point.y < 0 || point.x >= screen.x || point.y >= screen.y) return false;
  GetEngine().GetInput().Tap({point.x, point.y});
  ++tapsMade_;
  return true;
}

// The game-over screen's two controls, taken in turn.
engine::Task Autoplay::NextGame() {
  co_await engine::WaitForSeconds(gameOverPause);
  GameManager* manager = GameManager::Instance();
  // Another game may have begun during the pause; leaving here also keeps the turn for the next
  // game over.
  if (!manager || manager->GetGameState() != GameState::GameOver) co_return;
  // Starts out false, so the first game over calls StartGame, the second RestartGame, and so on.
  if (restartNext_) {
    manager->RestartGame(0.2f);
  } else {
    manager->StartGame();
  }
  restartNext_ = !restartNext_;
}

}  // namespace Marrowen
