#pragma once
// The player's death as the state machine hears it: raised by the board's player controller when a board is
// failed, heard by the state machine (game over) and the sharer. Defined here, below the board, so that the
// state machine needs nothing of the board.
#include "engine/core/Event.hpp"

namespace Marrowen {

struct PlayerDeath {
  static inline engine::Event<> Announced;
};

}  // namespace Marrowen
