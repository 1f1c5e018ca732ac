#pragma once
// The game's state machine: prepare on start, play, game over, and a restart that reloads the game scene.
#include "engine/core/Event.hpp"
#include "engine/core/Task.hpp"
#include "engine/scene/Component.hpp"
#include "game/flow/GameEndReason.hpp"
#include "game/flow/GameState.hpp"

namespace Marrowen {

class GameManager : public engine::ComponentOf<GameManager> {
 public:
  // The registered instance, or null.
  static GameManager* Instance() { return instance.Get(); }
  static inline engine::Event<GameState, GameState> GameStateChanged;  // (newState, oldState)
  // Tells the next PrepareGame to go straight into play.
  static inline bool isRestart = false;
  static int GameCount() { return gameCount; }
  static void SetGameCount(int count) { gameCount = count; }

  // Frames per second asked of the engine on start; -1 for the platform's default.
  int targetFrameRate = kDefaultTargetFrameRate;

  GameState GetGameState() const { return gameState_; }
  void SetGameState(GameState state);

  void PrepareGame();
  void StartGame();
  void StartJIXUGame();
  void GameOver();
  void RestartGame(float delay);
  void PlayerController_PlayerDied();

  // Why the last game ended: None while a game is played (StartGame clears it) and after an end by the
  // end-game control. The player controller reports the board's reason just before PlayerDied.
  GameEndReason EndReason() const { return endReason_; }
  void ReportEndReason(GameEndReason reason) { endReason_ = StrongerReason(endReason_, reason); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Task CRRestartGame(float delay);

  static inline engine::Handle<GameManager> instance;
  static inline int gameCount = 0;
  GameState gameState_ = GameState::Prepare;
  GameEndReason endReason_ = GameEndReason::None;
  engine::Subscription playerDiedSubscription_;
};

}  // namespace Marrowen
