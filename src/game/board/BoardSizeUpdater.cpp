/*
 * Turns the board's horizontal extent into a layout size and five starting positions, and stores
 * them on the board, where the spawner reads them.
 */
#include "game/board/BoardSizeUpdater.hpp"

#include <cmath>

#include "game/board/Board.hpp"
#include "game/board/BoardSetting.hpp"

namespace Marrowen {

void BoardSizeUpdater::OnCreate() { CalculateSpawnFirstPositions(*boardSetting->board); }

void BoardSizeUpdater::CalculateSpawnFirstPositions(Board& board) {
  const float left = boardSetting->leftBoundary;
  const float right = boardSetting->rightBoundary;
  // With boundaries -3 and 3, a is 2: Top starts at (-1, 3), Mid at (-1, 1) and Right at (1, 1).
  const float a = (std::fabs(left) + std::fabs(right)) / 3.0f;
  board.LayoutGroupSize = a;
  // The board is square: the second coordinate also starts from the left boundary.
  board.TopFirstPos = {left + a, left + 3 * a};
  board.BottomFirstPos = {left + a, left + a};
  board.LeftFirstPos = {left, left + 2 * a};
  board.RightFirstPos = {left + 2 * a, left + 2 * a};
  board.MidFirstPos = {left + a, left + 2 * a};
}

}  // namespace Marrowen
