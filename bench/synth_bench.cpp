// Start-up cost of the game's sounds: every clip rendered at once (the goal is well under 50 ms in Release).
#include <benchmark/benchmark.h>

#include "game/sound/SynthClips.hpp"

namespace {

void BM_MakeDefaultClips(benchmark::State& state) {
  const int rate = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Marrowen::SynthClips clips = Marrowen::MakeDefaultClips(rate);
    benchmark::DoNotOptimize(clips.music->Samples().data());
  }
}
BENCHMARK(BM_MakeDefaultClips)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

void BM_RenderOne(benchmark::State& state) {
  const auto sound = Marrowen::kAllSynthSounds[static_cast<std::size_t>(state.range(0))];
  const Marrowen::Synthesizer synth(48000);
  const Marrowen::Recipe recipe = Marrowen::MakeRecipe(sound);
  state.SetLabel(Marrowen::SynthSoundName(sound));
  for (auto _ : state) benchmark::DoNotOptimize(synth.Render(recipe));
}
BENCHMARK(BM_RenderOne)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
