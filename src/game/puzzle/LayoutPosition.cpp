/*
 * Keeps the textual names of the sides, the list of sides a pattern cell may hold and the test for
 * opposite sides. ToString and ParseLayoutPosition search the same constant table in opposite
 * directions, so the names they use cannot drift apart.
 */
#include "game/puzzle/LayoutPosition.hpp"

#include <array>
#include <utility>

namespace Marrowen {
namespace {

// Searched by value, not indexed, so the row order is free. An enumerator without a row would
// print as its number and could not be parsed.
constexpr std::array<std::pair<LayoutPosition, std::string_view>, 6> kNames{{
    {LayoutPosition::None, "None"},
    {LayoutPosition::Left, "Left"},
    {LayoutPosition::Right, "Right"},
    {LayoutPosition::Top, "Top"},
    {LayoutPosition::Bottom, "Bottom"},
    {LayoutPosition::Middle, "Middle"},
}};

}  // namespace

const std::vector<LayoutPosition>& LayoutPositionExtension::selectableLayoutPositions() {
  // Built on the first call and alive until program exit, so views of the list stay valid.
  static const std::vector<LayoutPosition> positions{LayoutPosition::Left, LayoutPosition::Right, LayoutPosition::Top,
                                                     LayoutPosition::Bottom};
  return positions;
}

bool LayoutPositionExtension::IsOppositeOf(LayoutPosition tilePosition, LayoutPosition compareTilePosition) {
  switch (tilePosition) {
    case LayoutPosition::Left:
      return compareTilePosition == LayoutPosition::Right;
    case LayoutPosition::Right:
      return compareTilePosition == LayoutPosition::Left;
    case LayoutPosition::Top:
      return compareTilePosition == LayoutPosition::Bottom;
    case LayoutPosition::Bottom:
      return compareTilePosition == LayoutPosition::Top;
    default:
      return false;
  }
}

std::string ToString(LayoutPosition value) {
  for (const auto& [position, name] : kNames) {
    if (position == value) return std::string(name);
  }
  return std::to_string(static_cast<int32_t>(value));
}

// The match is exact and case-sensitive: "left" gives nothing, and so does a number such as "9"
// from ToString's fallback.
std::optional<LayoutPosition> ParseLayoutPosition(std::string_view name) {
  for (const auto& [position, known] : kNames) {
    if (known == name) return position;
  }
  return std::nullopt;
}

}  // namespace Marrowen
