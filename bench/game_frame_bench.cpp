// One headless frame of a whole game in play: the authored scene with the player solving through taps, boards
// dealt, pushed, cleared and dealt again. Logic only: nothing is drawn. The first measures the frame as the
// headless binary runs it (the counting audio device pulls the mixer); the second leaves the audio out.
#include <benchmark/benchmark.h>

#include "HeadlessGame.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/text/FontResource.hpp"
#include "game/autoplay/Autoplay.hpp"
#include "game/board/BoardLevelHandler.hpp"

namespace {

// A game well under way: a few boards played, so that slots, tiles, coins and sounds are all in the scene.
struct GameInPlay {
  GameInPlay() : game(20240611u) {
    dealt =
        Marrowen::BoardLevelHandler::OnNextBoardRequest.Subscribe([this](const Marrowen::BoardLevel&) { ++boards; });
    game.engine.GetScene().CreateNode("Autoplay").AddComponent<Marrowen::Autoplay>();
    game.platform.RunFor(20.0);
  }
  void Report(benchmark::State& state) {
    state.counters["boards"] = static_cast<double>(boards);
    state.counters["gameSeconds"] = game.engine.GetTime().GameTime();
  }

  bench::HeadlessGame game;
  int boards = 0;
  engine::Subscription dealt;
};

void BM_GameFrame(benchmark::State& state) {
  GameInPlay play;
  for (auto _ : state) play.game.platform.RunFrame();
  play.Report(state);
}
BENCHMARK(BM_GameFrame);

void BM_GameFrameWithoutAudio(benchmark::State& state) {
  GameInPlay play;
  const double step = play.game.platform.Step();
  for (auto _ : state) play.game.engine.Tick(step);
  play.Report(state);
}
BENCHMARK(BM_GameFrameWithoutAudio);

// The game's own work for a drawn frame of a 3x3 board in play: the frame's logic and the description of
// everything on screen (views, meshes, light, UI, text) that a render device turns into GPU calls.
void BM_GameFrameDescribed(benchmark::State& state) {
  bench::HeadlessGame game(20240611u, [](Marrowen::GameConfig& config) {
    for (auto& level : config.levels) level = Marrowen::BoardLevel(level.Name(), 60.0f, 3, 1000);
  });
  engine::RegisterPackedFont(game.engine.GetResources());
  game.engine.SetFont(engine::LoadFont(game.engine.GetResources()));
  game.engine.GetScene().CreateNode("Autoplay").AddComponent<Marrowen::Autoplay>();
  game.platform.RunFor(20.0);
  engine::SceneRenderer renderer;
  engine::RenderFrame frame;
  const double step = game.platform.Step();
  std::size_t meshes = 0;
  for (auto _ : state) {
    game.engine.Tick(step);
    renderer.Build(game.engine.GetScene(), 1080, 1920, frame);
    meshes = frame.views.empty() ? 0 : frame.views.front().meshes.size();
    benchmark::DoNotOptimize(frame.ui.data());
  }
  state.counters["meshes"] = static_cast<double>(meshes);
  state.counters["uiDraws"] = static_cast<double>(frame.ui.size());
}
BENCHMARK(BM_GameFrameDescribed);

}  // namespace
BENCHMARK_MAIN();
