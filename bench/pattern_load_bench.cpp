// Loading the packed 3x3 pattern list (16,180 patterns) from each stored form into a list of Grid, as the game
// does at start-up.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/data/BinaryHelper.hpp"
#include "game/data/JsonCollectionHelper.hpp"
#include "game/data/PackedPatternLists.hpp"
#include "game/data/XmlHelper.hpp"

namespace {

// The three stored forms share this one loop, with the helper type and the resource name picked
// together by each caller. Registration and the helper's construction stay outside the timing.
template <typename Helper>
void LoadPacked3x3(benchmark::State& state, const char* resource) {
  engine::Resources resources;
  Marrowen::RegisterPackedPatternLists(resources);
  Helper helper(resources);
  std::size_t count = 0;
  for (auto _ : state) {
    // A new optional for each pass means a load starts with an absent output, and freeing the list
    // just loaded is part of the time.
    std::optional<Marrowen::GridList> grids;
    if (!helper.TryResourcesLoad(resource, grids)) {
      // SkipWithError only marks the run as failed; the break is what leaves the loop, before the
      // empty optional would be read.
      state.SkipWithError("the packed list did not load");
      break;
    }
    count = grids->size();
    benchmark::DoNotOptimize(grids->data());
  }
  state.counters["patterns"] = static_cast<double>(count);
  // Throughput counts the stored text or bytes, not the decoded grids.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * resources.Load(resource)->size()));
}

void BM_Load3x3Json(benchmark::State& state) { LoadPacked3x3<Marrowen::JsonCollectionHelper>(state, "3x3json"); }
void BM_Load3x3Xml(benchmark::State& state) { LoadPacked3x3<Marrowen::XmlHelper>(state, "3x3xml"); }
void BM_Load3x3Binary(benchmark::State& state) { LoadPacked3x3<Marrowen::BinaryHelper>(state, "3x3binary"); }

BENCHMARK(BM_Load3x3Json)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load3x3Xml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load3x3Binary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
