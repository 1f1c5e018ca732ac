/*
 * Gives a move record as one line of text, leaving its covered cells out.
 */
#include "game/board/MoveInfo.hpp"

#include "engine/core/Format.hpp"

namespace Marrowen {

std::string MoveInfo::ToString() const {
  return engine::Format("moveSteps = {0}, fullyEnterMiddleLayout = {1}, blocked = {2}", moveSteps,
                        fullyEnterMiddleLayout, blocked);
}

}  // namespace Marrowen
