#pragma once
// Small hand-made pattern lists for the stored-form tests.
#include "game/data/StoredForm.hpp"

namespace testing_support {

using Marrowen::Grid;
using Marrowen::GridList;
using Marrowen::LayoutPosition;

inline Grid MakeGrid(std::initializer_list<LayoutPosition> tiles, int steps) {
  Grid grid(tiles);
  grid.SetSolvableSteps(steps);
  return grid;
}

// Two 2x2 patterns, a 3x3 one, a default pattern (no cells) and one whose array is absent.
inline GridList SampleList() {
  constexpr auto L = LayoutPosition::Left;
  constexpr auto R = LayoutPosition::Right;
  constexpr auto T = LayoutPosition::Top;
  constexpr auto B = LayoutPosition::Bottom;
  Grid absent;
  absent.SetGridTiles(std::nullopt);
  absent.SetSolvableSteps(3);
  return {MakeGrid({L, L, L, L}, 1), MakeGrid({L, T, B, R}, 4), MakeGrid({B, B, T, L, R, R, T, L, B}, 4), Grid(),
          absent};
}

}  // namespace testing_support
