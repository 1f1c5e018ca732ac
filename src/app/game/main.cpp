// The game. With --headless it runs at a fixed frame step without a window (tests, long soak runs);
// --autoplay makes it play by itself through the same taps as a player.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "GameOptions.hpp"
#include "RunReport.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/storage/Files.hpp"
#include "game/autoplay/Autoplay.hpp"
#include "game/data/PackedPatternLists.hpp"
#include "game/flow/GameManager.hpp"
#include "game/scene/GameConfig.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/GameSettingsResource.hpp"
#include "game/sound/SynthClips.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "platform/sqlite/SqlitePreferenceStore.hpp"

namespace {

using namespace Marrowen;

int Run(const GameOptions& options) {
  engine::Engine engine;
  engine::HeadlessPlatform platform(engine, 1.0 / 30.0);
  engine.GetRandom().Seed(options.seed ? *options.seed : std::random_device{}());

  std::error_code ignored;
  std::filesystem::create_directories(options.dataDir, ignored);
  engine::files::SetPersistentDataPath(options.dataDir.string());
  engine.SetPrefs(platform::SqlitePreferenceStore::Open(options.dataDir / platform::SqlitePreferenceStore::FileName));

  RegisterPackedPatternLists(engine.GetResources());
  RegisterGameSettings(engine.GetResources());
  const GameConfig config = GameConfig::Parse(*engine.GetResources().Load(kGameSettingsResource));
  const SynthClips clips = MakeDefaultClips(engine.Audio()->SampleRate());
  RegisterGameScene(engine, {config, clips});

  RunReport report;
  // Progress reaches the disk at every game over, as well as at exit.
  engine::Subscription flushAtGameOver = GameManager::GameStateChanged.Subscribe([&engine](GameState state, GameState) {
    if (state == GameState::GameOver) engine.Prefs().Flush();
  });

  engine.Scenes().LoadScene(kGameSceneName);
  auto& autoplay = engine.GetScene().CreateNode("Autoplay").AddComponent<Autoplay>();
  autoplay.mode = options.autoplay.value_or("solve") == "random" ? AutoplayMode::Random : AutoplayMode::Solve;

  const int quitAfter = options.quitAfterBoards.value_or(options.headless ? 0 : 10);
  while (!engine.QuitRequested()) {
    platform.RunFrame();
    if (quitAfter > 0 && report.BoardsEnded() >= quitAfter) break;
  }
  engine.Prefs().Flush();
  std::printf("%s\n", report.Summary().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  GameOptions options;
  if (auto exitCode = ParseGameOptions(argc, argv, options)) return *exitCode;
  if (options.headless && !options.autoplay) {
    std::fprintf(stderr, "orbul: --headless needs --autoplay solve|random (nobody would tap the board)\n");
    return 2;
  }
  if (options.headless && !options.quitAfterBoards) {
    std::fprintf(stderr, "orbul: running until stopped; --quit-after-boards N ends the run\n");
  }
  if (!options.headless) {
    std::fprintf(stderr, "orbul: the window is not built yet; playing a headless demo of 10 boards instead\n");
    options.autoplay = options.autoplay.value_or("solve");
  }
  engine::Log::SetStderrThreshold(engine::LogLevel::Warning);
  try {
    return Run(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orbul: %s\n", e.what());
    return 1;
  }
}
