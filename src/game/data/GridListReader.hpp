#pragma once
// Reads a list of patterns straight from JSON text or CBOR into Grid records, without building a document
// tree: the stored 3x3 list holds some sixteen thousand patterns and is read at every start of the game.
// RapidJSON parses the JSON text and nlohmann::json the CBOR; GridListBuilder turns their SAX events into the
// records as they come.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/StoredForm.hpp"

namespace Marrowen::detail {

enum class GridListInput { JsonText, Cbor };

struct GridListDocument {
  GridList grids;
  // Top-level members of the enclosing object that the binary header uses.
  std::optional<std::string> type;
  std::optional<std::int64_t> version;
};

// listMember names the member of the top-level object that holds the list; empty when the list is the
// top-level value itself. Throws StoredFormError for input that is not that form.
GridListDocument ReadGridList(std::string_view input, GridListInput kind, std::string_view listMember);

// The checks every reader applies to one pattern's cells.
void CheckTileCount(std::size_t count);
LayoutPosition TileFromNumber(std::int64_t value);
std::int32_t StepsFromNumber(std::int64_t value);

}  // namespace Marrowen::detail
