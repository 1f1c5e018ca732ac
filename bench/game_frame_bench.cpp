// One headless frame of a whole game in play: the authored scene with the player solving through taps, boards
// dealt, pushed, cleared and dealt again. Logic only: nothing is drawn. The first measures the frame as the
// headless binary runs it (the counting audio device pulls the mixer); the second leaves the audio out.
#include <benchmark/benchmark.h>

#include "HeadlessGame.hpp"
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

}  // namespace
BENCHMARK_MAIN();
