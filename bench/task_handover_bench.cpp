// Frame tasks handing over: each of a thousand tasks awaits a task that waits one frame and then finishes, so a
// frame resumes a thousand waits and hands each back to its awaiting task (through the scheduler). The figure per
// iteration is one frame; divided by a thousand it is the cost of one hand-over with its resume.
#include <benchmark/benchmark.h>

#include "engine/core/Task.hpp"
#include "engine/runtime/Engine.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace {

using namespace engine;

class Runner : public ComponentOf<Runner> {};

Task WaitOneFrame() { co_await NextFrame(); }

Task HandOverForever() {
  for (;;) co_await WaitOneFrame();
}

void BM_ThousandHandOversInAFrame(benchmark::State& state) {
  Engine engine;
  platform::headless::HeadlessPlatform platform(engine, 1.0 / 60.0);
  engine.Scenes().Register("Bench", [](Scene& scene) { scene.CreateNode("runner").AddComponent<Runner>(); });
  engine.Scenes().LoadScene("Bench");
  Runner* runner = engine.GetScene().Find("runner")->GetComponent<Runner>();
  for (int i = 0; i < 1000; ++i) runner->StartTask(HandOverForever());
  platform.RunFrames(2);
  for (auto _ : state) platform.RunFrames(1);
  state.counters["hand-overs"] =
      benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThousandHandOversInAFrame);

}  // namespace
BENCHMARK_MAIN();
