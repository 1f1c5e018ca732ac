// Frames in a real window under the OpenGL ES renderer: a 3x3 board in play drawn through the device (on
// a machine without a GPU the driver's software rasteriser is part of the time), the draw calls of such a
// frame, and a minimised window's turn of the loop, which should sleep on the event queue and cost nothing.
// Needs a display (scripts/bench runs it inside Xvfb).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/runtime/Engine.hpp"
#include "engine/text/FontResource.hpp"
#include "game/autoplay/Autoplay.hpp"
#include "game/config/GameConfig.hpp"
#include "game/data/PackedPatternLists.hpp"
#include "game/flow/GameManager.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/GameSettingsResource.hpp"
#include "game/sound/SynthClips.hpp"
#include "platform/desktop/DesktopPlatform.hpp"

namespace {

struct WindowedGame {
  explicit WindowedGame(int inactiveWait = 250) {
    Marrowen::GameManager::isRestart = false;
    engine.GetRandom().Seed(20240611u);
    engine::DesktopOptions options;
    options.window.hidden = true;
    options.fixedStep = 1.0 / 60.0;
    options.audio = false;
    options.inactiveWaitMilliseconds = inactiveWait;
    std::string error;
    platform = engine::DesktopPlatform::Open(engine, options, error);
    if (!platform) return;
    Marrowen::RegisterPackedPatternLists(engine.GetResources());
    Marrowen::RegisterGameSettings(engine.GetResources());
    engine::RegisterPackedFont(engine.GetResources());
    engine.SetFont(engine::LoadFont(engine.GetResources()));
    config = Marrowen::GameConfig::Parse(*engine.GetResources().Load(Marrowen::kGameSettingsResource));
    for (auto& level : config.levels) level = Marrowen::BoardLevel(level.Name(), 60.0f, 3, 1000);
    clips = Marrowen::MakeDefaultClips(engine.Audio()->SampleRate());
    Marrowen::RegisterGameScene(engine, {config, clips});
    engine.Prefs().SetInt(config.misc.firstTimePlayKey, 1);
    engine.Scenes().LoadScene(Marrowen::kGameSceneName);
    engine.GetScene().CreateNode("Autoplay").AddComponent<Marrowen::Autoplay>();
    for (int i = 0; i < 600; ++i) platform->RunFrame();  // ten seconds of play
  }

  Marrowen::GameConfig config;
  Marrowen::SynthClips clips;
  engine::Engine engine;
  std::unique_ptr<engine::DesktopPlatform> platform;
};

void BM_WindowFrame(benchmark::State& state) {
  WindowedGame game;
  if (!game.platform) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) game.platform->RunFrame();
  state.counters["drawCalls"] = game.platform->LastStats().drawCalls;
  state.counters["triangles"] = game.platform->LastStats().triangles;
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond);

void BM_MinimisedLoopTurn(benchmark::State& state) {
  WindowedGame game;
  if (!game.platform) {
    state.SkipWithError("no window");
    return;
  }
  SDL_Event minimised{};
  minimised.type = SDL_WINDOWEVENT;
  minimised.window.windowID = SDL_GetWindowID(game.platform->Window().Handle());
  minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&minimised);
  game.platform->RunFrame();
  const long drawn = game.platform->FramesDrawn();
  for (auto _ : state) game.platform->RunFrame();
  state.counters["framesDrawn"] = static_cast<double>(game.platform->FramesDrawn() - drawn);
}
BENCHMARK(BM_MinimisedLoopTurn)->Unit(benchmark::kMillisecond)->Iterations(8)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
