/*
 * Turns a push outcome into text through a switch without a default, so unlisted values reach the
 * numeric return.
 */
#include "game/board/MoveType.hpp"

namespace Marrowen {

std::string ToString(MoveType value) {
  switch (value) {
    case MoveType::None:
      return "None";
    case MoveType::Success:
      return "Success";
    case MoveType::Fail:
      return "Fail";
  }
  return std::to_string(static_cast<int32_t>(value));
}

}  // namespace Marrowen
