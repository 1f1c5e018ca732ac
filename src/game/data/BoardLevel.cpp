/*
 * Logs an error for a negative time or length; zero passes, and the values are left unchanged.
 */
#include "game/data/BoardLevel.hpp"

#include "engine/core/Log.hpp"

namespace Marrowen {

void BoardLevel::Validate() const {
  if (totalTime < 0) engine::Log::Error("Detected a negative totalTime value in this BoardLevel: {0}", name);
  if (length < 0) engine::Log::Error("Detected a negative length value in this BoardLevel: {0}", name);
}

}  // namespace Marrowen
