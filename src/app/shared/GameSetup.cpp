#include "GameSetup.hpp"

#include <chrono>
#include <cstdio>
#include <future>
#include <random>
#include <system_error>
#include <utility>

#include "PanelOpener.hpp"
#include "engine/core/Background.hpp"
#include "engine/storage/Files.hpp"
#include "engine/text/FontResource.hpp"
#include "game/autoplay/Autoplay.hpp"
#include "game/data/PackedPatternLists.hpp"
#include "game/flow/GameManager.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/GameSettingsResource.hpp"
#include "game/sound/LateEffects.hpp"
#include "game/sound/LateMusic.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {

GameSetup::GameSetup(engine::Engine& engine, const GameOptions& options, GameDevice device,
                     const std::function<void(const GameConfig&)>& settingsRead)
    : engine_(engine), options_(options) {
  // The music, the longest clip by far, is made after the first frame; never without a window, where
  // nobody hears it (the music's state is kept all the same). Without a window the effects are made at a
  // low rate: the same lengths, so the same timing, in a sixth of the memory and time.
  const bool headless = engine.Platform() == engine::PlatformKind::Headless;
  constexpr int kUnheardClipRate = 8000;
  // The effects are made on a thread of their own while the settings are read and the window shows its
  // background; where there is no thread for them, after the first frame (never so without a window, whose
  // tests hear them from the start).
  const int effectsRate = headless ? kUnheardClipRate : engine.Audio()->SampleRate();
  std::future<SynthClips> effects =
      engine::StartInBackground([effectsRate] { return MakeDefaultClips(effectsRate, false); });
  const bool effectsLate = !headless && effects.wait_for(std::chrono::seconds(0)) == std::future_status::deferred;
  engine.GetRandom().Seed(options.seed ? *options.seed : std::random_device{}());

  if (!device.dataDir.empty()) engine::files::SetPersistentDataPath(device.dataDir.string());
  engine.SetPrefs(std::move(device.prefs));
  // The player's pick of a language, else the device's.
  GameLanguage::Load(engine.Prefs(), device.locale);

  RegisterPackedPatternLists(engine.GetResources());
  RegisterGameSettings(engine.GetResources());
  engine::RegisterPackedFont(engine.GetResources());
  // The built-in font's bytes live as long as the program: its atlas is decoded when first drawn, so the
  // headless platform never holds it (1.3 MiB).
  engine.SetFont(
      engine::LoadFont(engine.GetResources(), engine::kFontResourceName, engine::Font::AtlasLoad::WhenDrawn));
  config_ = GameConfig::Parse(*engine.GetResources().Load(kGameSettingsResource));
  if (settingsRead) settingsRead(config_);
  clips_ = effectsLate ? std::make_shared<SynthClips>() : std::make_shared<SynthClips>(effects.get());
  RegisterGameScene(engine, {config_, *clips_, options.debugAds});

  // Progress reaches the disk at every game over, as well as at exit.
  flushAtGameOver_ = GameManager::GameStateChanged.Subscribe([&engine](GameState state, GameState) {
    if (state == GameState::GameOver) engine.Prefs().Flush();
  });

  engine.Scenes().LoadScene(kGameSceneName);
  if (effectsLate) {
    engine::Node& node = engine.GetScene().CreateNode("LateEffects");
    engine.GetScene().KeepAcrossLoads(node);
    node.AddComponent<LateEffects>().Take(std::move(effects), clips_);
  }
  if (!headless) {
    auto& music = engine.GetScene().CreateNode("LateMusic").AddComponent<LateMusic>();
    music.sampleRate = engine.Audio()->SampleRate();
    // The effects first, then the music, a frame each.
    if (effectsLate) music.startUpdate = 3;
  }
  if (options.openPanel) {
    engine.GetScene().CreateNode("PanelOpener").AddComponent<PanelOpener>().panel = *options.openPanel;
  }
  if (options.autoplay) {
    auto& autoplay = engine.GetScene().CreateNode("Autoplay").AddComponent<Autoplay>();
    autoplay.mode = *options.autoplay == "random" ? AutoplayMode::Random : AutoplayMode::Solve;
  }
}

bool GameSetup::Done() const {
  // Either limit alone ends the run, and an unset one has no say. With quitAfterBoards at 3, two
  // cleared boards and one failed make BoardsEnded 3, so the run is done.
  return (options_.quitAfterBoards && report_.BoardsEnded() >= *options_.quitAfterBoards) ||
         (options_.quitAfterGames && report_.GamesEnded() >= *options_.quitAfterGames);
}

void GameSetup::FlushProgress() { engine_.Prefs().Flush(); }

void GameSetup::Finish() {
  engine_.Prefs().Flush();
  std::printf("%s\n", report_.Summary(engine_.Prefs()).c_str());
  std::fflush(stdout);
  const std::string unsaved = engine_.Prefs().UnsavedReason();
  if (!unsaved.empty())
    std::fprintf(stderr, "orbul: this run's progress could not all be saved: %s\n", unsaved.c_str());
}

}  // namespace Marrowen
