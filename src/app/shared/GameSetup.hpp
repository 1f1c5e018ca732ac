#pragma once
// What every run of the game sets up, on any platform: the random seed, the player's store, the packed
// resources and font, the authored settings and sounds, the game scene, autoplay when asked, and the summary
// of the run. The platform's entry point hands in what only it knows (GameDevice).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "GameOptions.hpp"
#include "RunReport.hpp"
#include "engine/core/Event.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/config/GameConfig.hpp"
#include "game/sound/SynthClips.hpp"

namespace Marrowen {

// The platform's part of a run.
struct GameDevice {
  std::unique_ptr<engine::PreferenceStore> prefs;  // the player's progress
  std::string locale;                              // the device's language ("zh_CN.UTF-8", "en-US", ...)
  std::filesystem::path dataDir;                   // the folder of the player's files (the share picture)
};

class GameSetup {
 public:
  // Prepares `engine` (whose platform is already made) and loads the game scene.
  // `settingsRead`, when given, is called as soon as the authored settings are read, before the sounds and
  // the scene are made (the window shows the background colours meanwhile).
  GameSetup(engine::Engine& engine, const GameOptions& options, GameDevice device,
            const std::function<void(const GameConfig&)>& settingsRead = {});

  // Whether the run has played the boards or games it was asked to.
  bool Done() const;
  // Flushes the store and prints the summary line (what the store holds), and a warning line when the run's
  // values could not all be written.
  void Finish();
  // Writes the player's progress to the store's disk now.
  void FlushProgress();
  // What the run has done so far.
  const RunReport& Report() const { return report_; }

 private:
  engine::Engine& engine_;
  GameOptions options_;
  GameConfig config_;
  std::shared_ptr<SynthClips> clips_;  // shared with the maker of late effects, where there is one
  RunReport report_;
  engine::Subscription flushAtGameOver_;
};

}  // namespace Marrowen
