// Loading the packed 3x3 pattern list (16,180 patterns) from each stored form into a list of Grid, as the game
// does a few frames after start-up; and the web page's packed JSON list, read from its numbers or unpacked.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/data/BinaryHelper.hpp"
#include "game/data/JsonCollectionHelper.hpp"
#include "game/data/PackedJsonList.hpp"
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

// The web page's way: the list packed (PackedJsonList.hpp) and read from its numbers, and the text it unpacks to.
template <typename Work>
void OnPacked3x3Json(benchmark::State& state, Work work) {
  engine::Resources resources;
  Marrowen::RegisterPackedPatternLists(resources);
  const auto packed = Marrowen::packed_json_list::Pack(*resources.Load("3x3json"));
  if (!packed) {
    state.SkipWithError("the list did not pack");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(work(*packed).data());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * packed->size()));
}
void BM_Read3x3PackedJson(benchmark::State& state) {
  OnPacked3x3Json(state, [](const auto& packed) { return Marrowen::packed_json_list::ReadGrids(packed); });
}
void BM_Unpack3x3Json(benchmark::State& state) {
  OnPacked3x3Json(state, [](const auto& packed) { return Marrowen::packed_json_list::Unpack(packed); });
}

BENCHMARK(BM_Load3x3Json)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpack3x3Json)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read3x3PackedJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load3x3Xml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load3x3Binary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
