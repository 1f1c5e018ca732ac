// One contact step of a full 3x3 board: 45 input slots, 9 sliding tiles standing on them and a coin.
#include <benchmark/benchmark.h>

#include "engine/physics/Collider.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/scene/Scene.hpp"

namespace {

// The scene is built by hand and stepped directly through the physics world, without engine ticks,
// so the loop times only the tile moves and the contact step.
void BM_PhysicsStepFullBoard(benchmark::State& state) {
  engine::Engine engine;
  engine.Scenes().Register("Board", [](engine::Scene&) {});
  engine.Scenes().LoadScene("Board");
  engine::Scene& scene = engine.GetScene();
  std::vector<engine::KinematicBody*> tiles;
  // Five 3x3 blocks start 4 units apart, which leaves one empty column between them: block 1
  // covers x = 4 to 6, and the last slot is at x = 18, z = 2.
  for (int layout = 0; layout < 5; ++layout) {
    for (int cell = 0; cell < 9; ++cell) {
      engine::Node& slot = scene.CreateNode("Slot");
      slot.SetPosition({static_cast<float>(layout * 4 + cell % 3), 0.5f, static_cast<float>(cell / 3)});
      slot.SetLocalScale({0.95f, 1, 0.95f});
      slot.AddComponent<engine::BoxCollider>();
    }
  }
  for (int cell = 0; cell < 9; ++cell) {
    engine::Node& tile = scene.CreateNode("Tile");
    tile.SetPosition({static_cast<float>(cell % 3), 1.5f, static_cast<float>(cell / 3)});
    tile.SetLocalScale({0.95f, 0.95f, 0.95f});
    tile.AddComponent<engine::BoxCollider>();
    tiles.push_back(&tile.AddComponent<engine::KinematicBody>());
  }
  engine::Node& coin = scene.CreateNode("Coin");
  coin.SetPosition({5, 1.8f, 1});
  coin.AddComponent<engine::SphereCollider>().radius = 0.3f;
  engine::PhysicsWorld& physics = engine.Physics();
  // One step before the loop takes the first sight of all the colliders out of the timing.
  physics.Step();
  float x = 0;
  for (auto _ : state) {
    // The offset runs up to 8.25 and then returns to 0, a cycle of 34 positions. Quarters are
    // exact in a float, so no error builds up. On the way the middle row passes through the coin's
    // x = 5.
    x = x > 8 ? 0 : x + 0.25f;  // every tile slides a quarter of a cell per step
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      tiles[i]->SetPosition({x + static_cast<float>(i % 3), 1.5f, static_cast<float>(i / 3)});
    }
    physics.Step();
  }
  state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
}
BENCHMARK(BM_PhysicsStepFullBoard);

}  // namespace
BENCHMARK_MAIN();
