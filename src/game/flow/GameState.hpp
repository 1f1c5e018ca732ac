#pragma once
#include <cstdint>

#include "game/records/FrameRate.hpp"

namespace Marrowen {

// Paused and PreGameOver are declared for completeness; nothing enters them.
enum class GameState : std::int32_t { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4 };

const char* GameStateName(GameState state);

}  // namespace Marrowen
