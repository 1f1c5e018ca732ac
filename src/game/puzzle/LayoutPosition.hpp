#pragma once
// The side of the board a tile belongs to, or the board region a slot belongs to.
// The numeric values are stored in the pattern lists and must never change.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Marrowen {

enum class LayoutPosition : int32_t {
  None = 0,    // no side; an empty cell
  Left = 1,    // tiles travel towards higher columns
  Right = 2,   // tiles travel towards lower columns
  Top = 3,     // tiles travel towards higher rows
  Bottom = 4,  // tiles travel towards lower rows
  Middle = 5,  // the middle grid itself, never a tile's side
};

struct LayoutPositionExtension {
  // Left, Right, Top, Bottom: the four sides a pattern cell may hold. This order is the digit order of the
  // pattern enumeration, so it decides the order of every generated pattern list.
  static const std::vector<LayoutPosition>& selectableLayoutPositions();

  // True exactly for Left/Right, Right/Left, Top/Bottom and Bottom/Top.
  static bool IsOppositeOf(LayoutPosition tilePosition, LayoutPosition compareTilePosition);
};

// "None", "Left", ... ; a value outside the enumeration gives its decimal number.
std::string ToString(LayoutPosition value);

// The inverse of ToString for the six names; nothing for any other text.
std::optional<LayoutPosition> ParseLayoutPosition(std::string_view name);

}  // namespace Marrowen
