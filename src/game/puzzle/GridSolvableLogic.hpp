#pragma once
// Whether a pattern can be completed by pushing its sides in a given order with every push succeeding.
// Two tests per pushed side, on the target pattern alone:
//  - abutment: at least one of the side's tiles is stopped on its target, by the far edge or by a tile of an
//    earlier side directly in front of it;
//  - movement: no tile of an earlier side lies on the way the side's tiles travel to their targets.
// A cell (x, y) is row x, column y. Array reads are checked: a gridSize larger than the arrays throws
// std::out_of_range.
#include <cstdint>
#include <optional>
#include <span>

#include "game/puzzle/Array2D.hpp"
#include "game/puzzle/Grid.hpp"
#include "game/puzzle/LayoutPosition.hpp"

namespace Marrowen {

struct GridSolvableLogic {
  using Cells = Array2D<LayoutPosition>;

  // The pattern restricted to the sides of `order` (nothing when they do not make up the whole pattern), checked.
  static bool GridSolvableCheck(const Grid& grid, int32_t gridSize, std::span<const LayoutPosition> order);
  // False for an absent array; true for an empty order.
  static bool GridSolvableCheck(const std::optional<Cells>& completedGrid, int32_t gridSize,
                                std::span<const LayoutPosition> order);

  static bool AbutmentCheck(int32_t gridSize, const Cells& placedPositions, const Cells& checkingPositions);
  // Is the cell on the far edge for this side? Throws std::out_of_range for x or y >= gridSize and
  // std::invalid_argument "Checking an unexpected LayoutPosition." for Middle.
  static bool FarSizeBoundaryCheck(int32_t x, int32_t y, int32_t gridSize, LayoutPosition checkingPosition);
  // Is a placed tile of another side directly in front of the cell? No placedPositions throws
  // std::invalid_argument "null placedPositions.".
  static bool AbuttedWithPlacedPositionsCheck(int32_t x, int32_t y, int32_t gridSize, const Cells* placedPositions,
                                              LayoutPosition checkingPosition);

  // Left -> MoveTopToBottomCheck, Right -> MoveBottomToTopCheck, Top -> MoveLeftToRightCheck,
  // Bottom -> MoveRightToLeftCheck (the names do not match the sides they serve). None and Middle throw
  // std::invalid_argument "Unexpected LayoutPosition: None." / "... Middle."; any other value gives false.
  static bool MovementCheck(int32_t gridSize, const Cells& placedPositions, const Cells& checkingPositions,
                            LayoutPosition checkingLayout);
  // Rows n-1..0, each from column n-1 to 0.
  static bool MoveTopToBottomCheck(int32_t gridSize, const Cells& placedPositions, const Cells& checkingPositions,
                                   LayoutPosition checkingLayout);
  // Rows 0..n-1, each from column 0 to n-1.
  static bool MoveBottomToTopCheck(int32_t gridSize, const Cells& placedPositions, const Cells& checkingPositions,
                                   LayoutPosition checkingLayout);
  // Columns n-1..0, each from row n-1 to 0.
  static bool MoveLeftToRightCheck(int32_t gridSize, const Cells& placedPositions, const Cells& checkingPositions,
                                   LayoutPosition checkingLayout);
  // Columns 0..n-1, each from row 0 to n-1.
  static bool MoveRightToLeftCheck(int32_t gridSize, const Cells& placedPositions, const Cells& checkingPositions,
                                   LayoutPosition checkingLayout);
};

}  // namespace Marrowen
