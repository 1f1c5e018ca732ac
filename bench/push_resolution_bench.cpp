// Push resolution: the board movement deciding one tap on a dealt 3x3 board (the side's tiles, the step
// distance and the candidate extents against the occupancy), without the slide that follows.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "HeadlessGame.hpp"
#include "game/board/BoardMovement.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/levels/BoardDataProvider.hpp"

namespace {

using Marrowen::LayoutPosition;

// The first packed 3x3 pattern that gives every side at least two tiles.
Marrowen::Grid PatternWithEverySide() {
  // The lists come from the provider's instance, so the caller builds the game first.
  for (const Marrowen::Grid& grid : *Marrowen::BoardDataProvider::Instance()->AllSolvable3x3Grids()) {
    int left = 0, right = 0, top = 0, bottom = 0;
    for (LayoutPosition side : *grid.GridTiles()) {
      // Each comparison adds 0 or 1, so a tile with any other position value counts towards none
      // of the four sides.
      left += side == LayoutPosition::Left;
      right += side == LayoutPosition::Right;
      top += side == LayoutPosition::Top;
      bottom += side == LayoutPosition::Bottom;
    }
    // Two tiles on each of four sides means that a pattern with fewer than eight tiles can't pass.
    if (left >= 2 && right >= 2 && top >= 2 && bottom >= 2) return grid;
  }
  throw std::runtime_error("no such pattern");
}

// The game is brought to a dealt board once, and after that no frame is run. The loop therefore
// asks for the same push on the same board each time, and the references taken below into the
// scene stay usable.
void BM_PushResolution(benchmark::State& state) {
  bench::HeadlessGame game(
      7u, [](Marrowen::GameConfig& config) { config.levels = {Marrowen::BoardLevel("3x3", 600, 3, 1000)}; });
  auto& settings = *game.engine.GetScene().FindComponent<Marrowen::BoardSetting>();
  const Marrowen::Grid pattern = PatternWithEverySide();
  // The pattern is captured by value and returned for whatever level is asked, so the four sides
  // are measured on the same pattern and the seed has no say in it.
  settings.boardSpawner->patternSource = [pattern](const Marrowen::BoardLevel&) { return pattern; };
  bool dealt = false;
  // The subscription is made before the game starts so that the signal can't be missed. `dealt` is
  // declared first and so outlives the subscription whose callback writes to it.
  engine::Subscription ready = Marrowen::BoardSpawner::SpawnMovableInput.Subscribe([&](bool value) { dealt = value; });
  Marrowen::GameManager::Instance()->StartGame();
  // The bound of 1000 turns a deal that never comes into an error instead of an endless wait.
  if (!game.platform.RunUntil([&] { return dealt; }, 1000)) throw std::runtime_error("the board was not dealt");

  const auto side = static_cast<LayoutPosition>(state.range(0));
  const Marrowen::BoardMovement& movement = *settings.boardMovement;
  const Marrowen::MovableTilesArray& tiles = *settings.board->GetMovableTilesFromLayoutPosition(side);
  state.counters["tiles"] = static_cast<double>(movement.GetTilesMovementComponentList(tiles).size());
  for (auto _ : state) {
    // The component list is built inside the loop because it belongs to the cost of a tap.
    const auto tilesMovement = movement.GetTilesMovementComponentList(tiles);
    Marrowen::MoveInfo move = movement.GetAvailableMoveInfo(tiles, side, tilesMovement);
    benchmark::DoNotOptimize(move);
  }
  state.SetLabel(Marrowen::ToString(side));
}
// The argument is the enumerator's number, which the benchmark casts back to a side, so each side
// gets its own timing and label.
BENCHMARK(BM_PushResolution)
    ->Arg(static_cast<int>(LayoutPosition::Left))
    ->Arg(static_cast<int>(LayoutPosition::Right))
    ->Arg(static_cast<int>(LayoutPosition::Top))
    ->Arg(static_cast<int>(LayoutPosition::Bottom));

}  // namespace
BENCHMARK_MAIN();
