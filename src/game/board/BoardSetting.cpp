/*
 * Works out the pause before a failure is reported and guards the swap of the tile template.
 */
#include "game/board/BoardSetting.hpp"

#include "engine/core/Log.hpp"
#include "game/board/Board.hpp"

namespace Marrowen {

float BoardSetting::GameOverDelayTime() const {
  const int32_t n = board->GridSize;
  // A 3 x 3 board gives 8, so eight spawn delays are added to the fixed part.
  const int32_t laterTiles = n * n - 1;  // integer first, then a float
  return gameOverDelayTime + spawnDelayTime * static_cast<float>(laterTiles);
}

void BoardSetting::SetMovableTileTemplate(NodeTemplate value) {
  if (!value) {
    engine::Log::Warning("Tried to set MovableTileTemplate with a null variable");
    return;
  }
  movableTileTemplate = std::move(value);
}

}  // namespace Marrowen
