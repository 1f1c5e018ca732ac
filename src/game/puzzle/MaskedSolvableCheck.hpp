#pragma once
// The generator's fast form of GridSolvableLogic::GridSolvableCheck(grid, n, order) for one candidate pattern.
// Each side's cells are a bit mask (bit row * n + column) and the two tests of a push become a few mask
// operations, computed once per candidate:
//  - abutment passes when a target lies on the far edge, or when a placed cell lies directly in front of one;
//  - movement passes when no placed cell lies on the side's path: in every line, the cells from its farthest
//    target back to the entry edge.
// Placed cells are always of earlier sides, because an order names each side once.
// Tests compare this against GridSolvableLogic on every candidate and order.
#include <array>
#include <cstdint>
#include <span>

#include "game/puzzle/LayoutPosition.hpp"

namespace Marrowen {

class MaskedSolvableCheck {
 public:
  static constexpr int32_t kMaxGridSize = 8;  // n * n cells fit one 64-bit mask
  static constexpr std::size_t kMaxSides = 4;

  // Throws std::invalid_argument for a size outside 0 .. kMaxGridSize.
  explicit MaskedSolvableCheck(int32_t gridSize);

  // Loads a pattern of n * n selectable sides in flat order (column by column); anything else throws
  // std::invalid_argument.
  void Load(std::span<const LayoutPosition> flatTiles);

  // The pattern's distinct sides, read row by row, in order of first appearance.
  std::span<const LayoutPosition> DistinctSides() const { return {distinctSides_.data(), sideCount_}; }

  // Pushes DistinctSides()[permutation[0]], then [permutation[1]], ...: `permutation` names every distinct side
  // exactly once. Stops at the first side that fails, as the full check does.
  bool PassesPermutation(std::span<const uint8_t> permutation) const {
    uint64_t placed = 0;
    for (uint8_t index : permutation) {
      const SideMasks& side = sides_[index];
      if (!side.onFarEdge && (side.inFront & placed) == 0) return false;
      if ((side.path & placed) != 0) return false;
      placed |= side.cells;
    }
    return true;
  }

  // Same answer as GridSolvableCheck(grid, n, order) for the loaded pattern and any order.
  bool Passes(std::span<const LayoutPosition> order) const;

 private:
  struct SideMasks {
    uint64_t cells = 0;    // the side's targets
    uint64_t inFront = 0;  // the cell in front of each target, inside the grid
    uint64_t path = 0;     // per line, from the farthest target to the entry edge
    bool onFarEdge = false;
  };

  SideMasks MasksOf(LayoutPosition side, uint64_t cells) const;

  int32_t n_;
  uint64_t all_ = 0;
  uint64_t firstColumn_ = 0;
  uint64_t lastColumn_ = 0;
  uint64_t firstRow_ = 0;
  uint64_t lastRow_ = 0;
  std::array<uint64_t, kMaxGridSize * kMaxGridSize> flatBit_{};      // flat index -> bit of its cell
  std::array<uint8_t, kMaxGridSize * kMaxGridSize> rowMajorFlat_{};  // row-major position -> flat index
  std::array<LayoutPosition, kMaxSides> distinctSides_{};
  std::array<SideMasks, kMaxSides> sides_{};
  std::size_t sideCount_ = 0;
};

}  // namespace Marrowen
