#pragma once
// The last line of defence around a game's frame loop. An error inside a component's handler never gets here
// (the engine ends that handler alone and goes on); one that escapes the loop itself is logged with its
// message, the player's progress is flushed, and one clear line on stderr says that the game stopped, so the
// program ends with a non-zero status instead of std::terminate.
#include <functional>

namespace Marrowen {

// The status the program ends with after such an error.
inline constexpr int kFrameLoopErrorStatus = 1;

// Runs `loop` and answers its status; after an exception escaping it, calls `flushProgress` (whose own error
// is reported too) and answers kFrameLoopErrorStatus.
int RunGuardedFrameLoop(const std::function<int()>& loop, const std::function<void()>& flushProgress);

}  // namespace Marrowen
