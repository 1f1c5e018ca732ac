// Frames in a real window under the OpenGL ES renderer: a 3x3 board in play drawn through the device (on
// a machine without a GPU the driver's software rasteriser is part of the time), the draw calls of such a
// frame, and a minimised window's turn of the loop, which should sleep on the event queue and cost nothing.
// Needs a display (scripts/bench runs it inside Xvfb).
#include <benchmark/benchmark.h>

#include "WindowedGame.hpp"

namespace {

using bench::WindowedGame;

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
