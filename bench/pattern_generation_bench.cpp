// Generation of the complete solvable-pattern lists, 2x2 and 3x3.
#include <benchmark/benchmark.h>

#include "game/puzzle/GridGenerator.hpp"

namespace {

// Each iteration builds the list from nothing and frees it again, so both are timed; the size is
// kept outside the loop because the counter is written after the last list is gone.
void BM_GenerateAllSolvableGrids(benchmark::State& state) {
  const auto gridSize = static_cast<int32_t>(state.range(0));
  std::size_t count = 0;
  for (auto _ : state) {
    auto grids = Marrowen::GridGenerator::GenerateAllSolvableGrids(gridSize);
    count = grids.size();
    benchmark::DoNotOptimize(grids.data());
  }
  state.counters["patterns"] = static_cast<double>(count);
}

BENCHMARK(BM_GenerateAllSolvableGrids)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
