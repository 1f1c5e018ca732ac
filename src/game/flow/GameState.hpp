#pragma once
#include <cstdint>

namespace Marrowen {

// Paused and PreGameOver are declared for completeness; nothing enters them.
enum class GameState : std::int32_t { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4 };

const char* GameStateName(GameState state);

// The frame rate GameManager asks for when nothing else is authored (-1: the display's rate).
inline constexpr int kDefaultTargetFrameRate = 30;

}  // namespace Marrowen
