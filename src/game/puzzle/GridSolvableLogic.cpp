/*
 * Replays the pushes of an order on two arrays, the cells placed so far and the targets of the
 * side being pushed. GridSolvableCheck takes the sides in order: each must find a stop
 * (AbutmentCheck), then a clear way (MovementCheck), and only then do its cells join the placed
 * ones, where later sides can lean on them or be blocked by them. The first failing side ends the
 * run with false. The four Move checks share one line walk and differ only in its direction. All
 * state is local to a call.
 */
#include "game/puzzle/GridSolvableLogic.hpp"

#include <stdexcept>

#include "game/puzzle/MathExtension.hpp"

namespace Marrowen {
namespace {

using Cells = GridSolvableLogic::Cells;

// The shared body of the four line checks. Lines are rows or columns; both the lines and the cells within a line
// are walked from the pushed side's far edge towards its entry edge. Once a target of the side has been passed
// in a line, any placed tile of another side nearer the entry edge blocks the way; a placed tile on a target
// cell always does.
bool LineCheck(int32_t gridSize, const Cells& placedPositions, const Cells& checkingPositions, LayoutPosition side,
               bool linesAreRows, bool descending) {
  for (int32_t lineStep = 0; lineStep < gridSize; ++lineStep) {
    const int32_t line = descending ? gridSize - 1 - lineStep : lineStep;
    // Reset for each line, since a target blocks nothing outside its own row or column. This also
    // makes the order of the lines irrelevant to the result; only the order of cells within a line
    // matters.
    bool seen = false;
    for (int32_t cellStep = 0; cellStep < gridSize; ++cellStep) {
      const int32_t cell = descending ? gridSize - 1 - cellStep : cellStep;
      const int32_t row = linesAreRows ? line : cell;
      const int32_t column = linesAreRows ? cell : line;
      const LayoutPosition placed = placedPositions.At(row, column);
      const LayoutPosition checking = checkingPositions.At(row, column);
      // With Left and n = 3, the walk visits columns 2, 1, 0. For a target in column 1, a placed
      // Top in column 2 is met before the target and does no harm, while one in column 0 is met
      // after it and blocks the push.
      if (placed != LayoutPosition::None && (checking != LayoutPosition::None || (placed != side && seen))) {
        return false;
      }
      if (checking == side) seen = true;
    }
  }
  return true;
}

// Is the placed cell occupied by a tile of a side other than the pushed one?
bool HoldsOtherSide(const Cells& placedPositions, int32_t row, int32_t column, LayoutPosition side) {
  const LayoutPosition placed = placedPositions.At(row, column);
  return placed != LayoutPosition::None && placed != side;
}

}  // namespace

bool GridSolvableLogic::GridSolvableCheck(const Grid& grid, int32_t gridSize, std::span<const LayoutPosition> order) {
  return GridSolvableCheck(grid.GetAllTilesWithLayoutPositions(order), gridSize, order);
}

// The order matters: in a 2 x 2 pattern with Left in column 0 and Top in column 1, Top then Left
// passes, because Top reaches row 1 and Left stops against it. Left then Top fails at once, as
// Left's targets are off the far edge and nothing is placed yet.
bool GridSolvableLogic::GridSolvableCheck(const std::optional<Cells>& completedGrid, int32_t gridSize,
                                          std::span<const LayoutPosition> order) {
  if (!completedGrid) return false;
  // Starts empty, so the first side can pass the abutment test only through the far edge.
  Cells placedPositions(gridSize, gridSize, LayoutPosition::None);
  for (LayoutPosition side : order) {
    const Cells checkingPositions = MathExtension::CutSpecificValue(*completedGrid, side);
    // A side without cells in the pattern has no target to stop and fails here. None in the order
    // therefore gives false before MovementCheck could throw on it.
    if (!AbutmentCheck(gridSize, placedPositions, checkingPositions)) return false;
    if (!MovementCheck(gridSize, placedPositions, checkingPositions, side)) return false;
    // Must follow both tests: with its own cells already placed, the side would find its targets
    // occupied and fail the movement test.
    MathExtension::FillEmptyPlace(placedPositions, checkingPositions);
  }
  return true;
}

// One stopped target is enough for the whole side, so the scan returns at the first hit.
bool GridSolvableLogic::AbutmentCheck(int32_t gridSize, const Cells& placedPositions, const Cells& checkingPositions) {
  for (int32_t x = 0; x < gridSize; ++x) {
    for (int32_t y = 0; y < gridSize; ++y) {
      const LayoutPosition checking = checkingPositions.At(x, y);
      if (checking == LayoutPosition::None) continue;
      if (FarSizeBoundaryCheck(x, y, gridSize, checking) ||
          AbuttedWithPlacedPositionsCheck(x, y, gridSize, &placedPositions, checking)) {
        return true;
      }
    }
  }
  return false;
}

// The range test comes before the switch, so a coordinate that is too large throws even for None.
bool GridSolvableLogic::FarSizeBoundaryCheck(int32_t x, int32_t y, int32_t gridSize, LayoutPosition checkingPosition) {
  if (x >= gridSize || y >= gridSize) throw std::out_of_range(kIndexOutOfRangeMessage);
  switch (checkingPosition) {
    case LayoutPosition::Left:
      return y == gridSize - 1;
    case LayoutPosition::Right:
      return y == 0;
    case LayoutPosition::Top:
      return x == gridSize - 1;
    case LayoutPosition::Bottom:
      return x == 0;
    case LayoutPosition::None:
      return false;
    case LayoutPosition::Middle:
      throw std::invalid_argument("Checking an unexpected LayoutPosition.");
  }
  return false;
}

// Looks one cell further in the direction of travel. A placed tile of the same side does not count
// as a stop.
bool GridSolvableLogic::AbuttedWithPlacedPositionsCheck(int32_t x, int32_t y, int32_t gridSize,
                                                        const Cells* placedPositions, LayoutPosition checkingPosition) {
  if (placedPositions == nullptr) throw std::invalid_argument("null placedPositions.");
  const Cells& placed = *placedPositions;
  switch (checkingPosition) {
    case LayoutPosition::Left:
      // The bound is tested first because At throws outside the array. A Left cell in the last
      // column gives false here and is left to FarSizeBoundaryCheck.
      return y + 1 < gridSize && HoldsOtherSide(placed, x, y + 1, checkingPosition);
    case LayoutPosition::Right:
      return y - 1 >= 0 && HoldsOtherSide(placed, x, y - 1, checkingPosition);
    case LayoutPosition::Top:
      return x + 1 < gridSize && HoldsOtherSide(placed, x + 1, y, checkingPosition);
    case LayoutPosition::Bottom:
      return x - 1 >= 0 && HoldsOtherSide(placed, x - 1, y, checkingPosition);
    default:
      return false;
  }
}

// Left and Right travel along rows, Top and Bottom along columns. The walk is descending for Left
// and Top, whose far edge has the highest index.
bool GridSolvableLogic::MovementCheck(int32_t gridSize, const Cells& placedPositions, const Cells& checkingPositions,
                                      LayoutPosition checkingLayout) {
  switch (checkingLayout) {
    case LayoutPosition::Left:
      return MoveTopToBottomCheck(gridSize, placedPositions, checkingPositions, checkingLayout);
    case LayoutPosition::Right:
      return MoveBottomToTopCheck(gridSize, placedPositions, checkingPositions, checkingLayout);
    case LayoutPosition::Top:
      return MoveLeftToRightCheck(gridSize, placedPositions, checkingPositions, checkingLayout);
    case LayoutPosition::Bottom:
      return MoveRightToLeftCheck(gridSize, placedPositions, checkingPositions, checkingLayout);
    case LayoutPosition::None:
      throw std::invalid_argument("Unexpected LayoutPosition: None.");
    case LayoutPosition::Middle:
      throw std::invalid_argument("Unexpected LayoutPosition: Middle.");
  }
  return false;
}

bool GridSolvableLogic::MoveTopToBottomCheck(int32_t gridSize, const Cells& placedPositions,
                                             const Cells& checkingPositions, LayoutPosition checkingLayout) {
  return LineCheck(gridSize, placedPositions, checkingPositions, checkingLayout, /*linesAreRows=*/true,
                   /*descending=*/true);
}

bool GridSolvableLogic::MoveBottomToTopCheck(int32_t gridSize, const Cells& placedPositions,
                                             const Cells& checkingPositions, LayoutPosition checkingLayout) {
  return LineCheck(gridSize, placedPositions, checkingPositions, checkingLayout, /*linesAreRows=*/true,
                   /*descending=*/false);
}

bool GridSolvableLogic::MoveLeftToRightCheck(int32_t gridSize, const Cells& placedPositions,
                                             const Cells& checkingPositions, LayoutPosition checkingLayout) {
  return LineCheck(gridSize, placedPositions, checkingPositions, checkingLayout, /*linesAreRows=*/false,
                   /*descending=*/true);
}

bool GridSolvableLogic::MoveRightToLeftCheck(int32_t gridSize, const Cells& placedPositions,
                                             const Cells& checkingPositions, LayoutPosition checkingLayout) {
  return LineCheck(gridSize, placedPositions, checkingPositions, checkingLayout, /*linesAreRows=*/false,
                   /*descending=*/false);
}

}  // namespace Marrowen
