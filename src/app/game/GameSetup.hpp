#pragma once
// What every run of the game sets up, with or without a window: the random seed, the player's data folder
// and store, the packed resources and font, the authored settings and sounds, the game scene, autoplay when
// asked, and the summary of the run.
#include <memory>

#include "GameOptions.hpp"
#include "RunReport.hpp"
#include "engine/core/Event.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/scene/GameConfig.hpp"
#include "game/sound/SynthClips.hpp"

namespace Marrowen {

class GameSetup {
 public:
  // Prepares `engine` (whose platform is already made) and loads the game scene.
  GameSetup(engine::Engine& engine, const GameOptions& options);

  // Whether the run has played the boards or games it was asked to.
  bool Done() const;
  // Flushes the store and prints the summary line.
  void Finish();

 private:
  engine::Engine& engine_;
  GameOptions options_;
  GameConfig config_;
  std::unique_ptr<SynthClips> clips_;
  RunReport report_;
  engine::Subscription flushAtGameOver_;
};

}  // namespace Marrowen
