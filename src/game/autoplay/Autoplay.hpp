#pragma once
// A player that plays by itself, tapping sides through the same input path as a finger, at a human pace.
// Solve mode pushes the dealt pattern's sides in an order that passes the solvability check; random mode taps
// random sides. After a game over it continues or restarts, alternately. It is kept across scene loads.
#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Task.hpp"
#include "engine/scene/Component.hpp"
#include "game/flow/GameState.hpp"
#include "game/puzzle/LayoutPosition.hpp"

namespace Marrowen {

class Board;
class PauseController;

enum class AutoplayMode { Solve, Random };

class Autoplay : public engine::ComponentOf<Autoplay> {
 public:
  static Autoplay* Instance();

  AutoplayMode mode = AutoplayMode::Solve;
  float minTapPause = 0.35f;  // seconds between two taps, drawn in [min, max]
  float maxTapPause = 0.7f;
  float gameOverPause = 1.5f;  // looking at the game-over screen before the next game

  int TapsMade() const { return tapsMade_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  // A game that comes back paused (its window lost the focus) is resumed by a tap on the panel's resume
  // button: nobody else is there to press it, and its waits run in game time.
  void OnUpdate() override;
  void OnDisable() override;

 private:
  engine::Task PressPlay();
  engine::Task PlayBoard();
  engine::Task NextGame();
  engine::Task Pause();
  engine::Task CloseTutorialIfShown();
  bool TapSide(const Board& board, LayoutPosition side);
  bool TapScreenPointOf(const engine::Node& node);

  engine::Subscription dealSubscription_;
  engine::Subscription stateSubscription_;
  engine::TaskHandle boardTask_;
  engine::Handle<PauseController> pause_;  // found once, not searched for every frame
  bool restartNext_ = false;
  int tapsMade_ = 0;
};

}  // namespace Marrowen
