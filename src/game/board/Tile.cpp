/*
 * Formats a tile's side and coordinate as one line, which LogData sends to the log.
 */
#include "game/board/Tile.hpp"

#include "engine/core/Log.hpp"

namespace Marrowen {

std::string Tile::ToString() const {
  return engine::Format("LayoutPosition: {0}, Coordinate: {1}", Marrowen::ToString(LayoutPosition),
                        Coordinate.ToString());
}

void Tile::LogData() const { engine::Log::Info("{0}", ToString()); }

}  // namespace Marrowen
