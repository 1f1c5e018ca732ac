#pragma once
// Produces the complete list of solvable patterns of an n x n middle grid: every assignment of a side to every
// cell, in candidate order (flat position 0 most significant, Left < Right < Top < Bottom), kept when some order
// of its sides passes the solvability check, with solvableSteps = the number of its sides.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "game/puzzle/Grid.hpp"
#include "game/puzzle/LayoutPosition.hpp"
#include "game/puzzle/LazySequence.hpp"
#include "game/puzzle/SequenceCursors.hpp"

namespace Marrowen {

struct GridGenerator {
  // Receives the generator's info line; the caller routes it to the log.
  using InfoLog = std::function<void(const std::string&)>;

  // The solvable patterns; reports "Generated <count> solvable grids." to logInfo. gridSize must lie in
  // 0 .. 8 (std::invalid_argument otherwise); only 1, 2 and 3 finish in reasonable time.
  static std::vector<Grid> GenerateAllSolvableGrids(int32_t gridSize, const InfoLog& logInfo = {});

  // n * n views of the one shared selectableLayoutPositions list: the choices of every flat cell.
  static std::vector<std::span<const LayoutPosition>> GenerateAllPossibleGrids(int32_t gridSize);

  // Every order of the pattern's distinct sides (read row by row, in order of first appearance), lazily, in
  // lexicographic order of first appearance. Nothing for a pattern without tiles.
  static LazySequence<PermutationCursor<LayoutPosition>> GetAllPossibleOrders(const Grid& grid);

  // "Generated <count> solvable grids."
  static std::string GeneratedMessage(std::size_t count);
};

}  // namespace Marrowen
