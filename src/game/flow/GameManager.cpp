/*
 * Moves a game through its states and announces each change through GameStateChanged. The start
 * sets the frame rate, resets the score and enters Prepare; StartGame enters Playing, and a
 * PlayerDeath announcement heard while the component is enabled ends in GameOver. A restart
 * reloads the active scene, so the restart flag and the game count, which must outlast this
 * component, are static.
 */
#include "game/flow/GameManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/flow/PlayerDeath.hpp"
#include "game/progress/ScoreManager.hpp"
#include "game/sound/SoundManager.hpp"

namespace Marrowen {

const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::Prepare:
      return "Prepare";
    case GameState::Playing:
      return "Playing";
    case GameState::Paused:
      return "Paused";
    case GameState::PreGameOver:
      return "PreGameOver";
    case GameState::GameOver:
      return "GameOver";
  }
  return "Unknown";
}

// Setting the current state again raises nothing. The new state is stored before the event, so a
// handler that calls GetGameState already sees it.
void GameManager::SetGameState(GameState state) {
  if (state == gameState_) return;
  GameState previous = gameState_;
  gameState_ = state;
  GameStateChanged.Raise(state, previous);
}

void GameManager::OnCreate() {
  // The newest manager wins, unlike in Singleton, where the later copy goes. The earlier node is
  // destroyed before this one registers.
  if (GameManager* registered = instance.Get(); registered && registered != this) {
    GetNode().GetScene()->Destroy(registered->GetNode());
  }
  instance = this;
}

void GameManager::OnEnable() {
  playerDiedSubscription_ = PlayerDeath::Announced.Subscribe([this] { PlayerController_PlayerDied(); });
}

void GameManager::OnDisable() { playerDiedSubscription_.Reset(); }

void GameManager::OnDestroy() {
  // A manager that has already been replaced must not clear its successor's registration.
  if (instance.Get() == this) instance.Reset();
}

void GameManager::OnStart() {
  GetEngine().SetTargetFrameRate(targetFrameRate);
  ScoreManager* score = ScoreManager::Instance();
  // The score is required here, while the sound manager is optional throughout.
  if (!score) throw engine::MissingReferenceError("GameManager needs a ScoreManager in the scene");
  score->Reset();
  PrepareGame();
}

void GameManager::PrepareGame() {
  SetGameState(GameState::Prepare);
  if (isRestart) {
    // Cleared before play starts, so one restart request skips the Prepare stage only once.
    isRestart = false;
    StartGame();
  }
}

const char* GameEndReasonName(GameEndReason reason) {
  switch (reason) {
    case GameEndReason::None:
      return "None";
    case GameEndReason::TimeRanOut:
      return "TimeRanOut";
    case GameEndReason::PushDidNotFit:
      return "PushDidNotFit";
  }
  return "Unknown";
}

void GameManager::StartGame() {
  endReason_ = GameEndReason::None;
  SetGameState(GameState::Playing);
  SoundManager* sound = SoundManager::Instance();
  if (sound && sound->background) sound->PlayMusic(*sound->background, true);
}

void GameManager::StartJIXUGame() { StartGame(); }

void GameManager::GameOver() {
  SoundManager* sound = SoundManager::Instance();
  if (sound && sound->background) sound->StopMusic();
  // Logs the count before this game is added: the first game of a run logs 0 unless SetGameCount
  // changed it.
  engine::Log::Warning("{0}", gameCount);
  if (sound) sound->StartTask(sound->CRPlaySound(sound->gameOver, false, true, 1.0f));
  SetGameState(GameState::GameOver);
  gameCount = gameCount + 1;
}

void GameManager::RestartGame(float delay) {
  isRestart = true;
  StartTask(CRRestartGame(delay));
}

engine::Task GameManager::CRRestartGame(float delay) {
  co_await engine::WaitForSeconds(delay);
  engine::Engine& engine = GetEngine();
  // The scene name is read after the delay, so the scene active at that moment is the one
  // reloaded.
  engine.Scenes().LoadScene(engine.Scenes().ActiveSceneName());
}

void GameManager::PlayerController_PlayerDied() { GameOver(); }

}  // namespace Marrowen
