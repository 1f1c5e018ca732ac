/*
 * Runs the loop and, when an exception escapes it, gathers the error and the outcome of the flush
 * into one line on stderr. The loop's message is copied out first, because the flush can throw an
 * error of its own.
 */
#include "FrameLoopGuard.hpp"

#include <cstdio>
#include <exception>
#include <string>

#include "engine/core/Log.hpp"

namespace Marrowen {

namespace {

// The message of the exception being handled.
std::string CurrentMessage() {
  try {
    // Rethrows the current exception to find its type, so this may be called only while a catch
    // block is active; otherwise the bare throw would end the program.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an error of an unknown kind";
  }
}

}  // namespace

int RunGuardedFrameLoop(const std::function<int()>& loop, const std::function<void()>& flushProgress) {
  std::string message;
  try {
    return loop();
  } catch (...) {
    message = CurrentMessage();
  }
  engine::Log::Error("The game's frame loop stopped on an error: {0}", message);
  std::string saved = "the progress was saved";
  try {
    if (flushProgress) flushProgress();
  } catch (...) {
    saved = "the progress could not be saved (" + CurrentMessage() + ")";
  }
  std::fprintf(stderr, "orbul: the game stopped on an error: %s; %s\n", message.c_str(), saved.c_str());
  std::fflush(stderr);
  return kFrameLoopErrorStatus;
}

}  // namespace Marrowen
