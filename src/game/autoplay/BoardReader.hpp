#pragma once
// Reads what a player sees on the board: the dealt pattern (which side's tile goes to which middle cell) and
// where a side can be tapped.
#include <optional>
#include <vector>

#include "engine/scene/Node.hpp"
#include "game/board/Board.hpp"
#include "game/puzzle/Grid.hpp"
#include "game/puzzle/LayoutPosition.hpp"

namespace Marrowen {

// The pattern of the current deal, from the sides' tiles and the middle cells they are dealt for.
std::optional<Grid> ReadDealtPattern(const Board& board);

// An order of the pattern's sides in which every push succeeds, or none.
std::optional<std::vector<LayoutPosition>> FindSolvingOrder(const Grid& pattern);

// The nodes that take a tap for a side: its tiles first, then its input slots.
std::vector<const engine::Node*> TapTargetsOf(const Board& board, LayoutPosition side);

}  // namespace Marrowen
