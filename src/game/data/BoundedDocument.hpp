#pragma once
// Reads JSON text or CBOR into a document tree, refusing values nested deeper than kMaxStoredDepth, in ignored
// members too. nlohmann's CBOR reader descends one call per level, so a value nested some thousands deep
// would exhaust the stack before the tree is built; the bound stops it first. The JSON text gets the same
// bound, so that every reader accepts the same depths.
#include <nlohmann/json.hpp>
#include <string_view>

namespace Marrowen::detail {

// Throws StoredFormError for a value nested too deeply, nlohmann's parse_error for input that is not the format.
nlohmann::json ReadBoundedDocument(std::string_view input, nlohmann::json::input_format_t format);

}  // namespace Marrowen::detail
