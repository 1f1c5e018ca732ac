#pragma once
// One candidate (or the chosen) extent of a push.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/IntVector2.hpp"

namespace Marrowen {

struct MoveInfo {
  int32_t moveSteps = 0;                // slot pitches every tile of the side moves
  bool fullyEnterMiddleLayout = false;  // every tile of the side is inside the middle grid afterwards
  bool blocked = false;                 // some tile would lie on an occupied middle cell
  // The middle cells covered by the side's tiles that are inside, in the order of the tiles; absent in a
  // blocked record.
  std::optional<std::vector<IntVector2>> validCoordinates;

  MoveInfo() = default;
  MoveInfo(bool fullyEnterMiddleLayout, bool blocked, int32_t moveSteps,
           std::optional<std::vector<IntVector2>> validCoordinates)
      : moveSteps(moveSteps),
        fullyEnterMiddleLayout(fullyEnterMiddleLayout),
        blocked(blocked),
        validCoordinates(std::move(validCoordinates)) {}

  // "moveSteps = {0}, fullyEnterMiddleLayout = {1}, blocked = {2}".
  std::string ToString() const;

  bool operator==(const MoveInfo&) const = default;
};

}  // namespace Marrowen
