#pragma once
// The binary form: an object graph written as CBOR (RFC 8949), carrying the field names.
//
//   map {
//     "type":    text      the stored type: "List<Grid>", "Grid", "IntVector2", "LayoutPosition", "DataHolder<...>"
//     "value":   any       the value's object graph, the same tree as its JSON value form:
//                            a list   -> array of its records, in order
//                            Grid     -> map { "gridTiles": array of integers (LayoutPosition) or null,
//                                              "solvableSteps": integer }
//                            IntVector2 -> map { "x": integer, "y": integer }
//                            LayoutPosition -> integer
//     "version": unsigned  1
//   }
//
// A reader accepts the members in any order, ignores members it does not know, and refuses a missing or
// different type or version.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Marrowen::binary_form {

inline constexpr std::int64_t kVersion = 1;

std::vector<std::uint8_t> Encode(const std::string& typeName, nlohmann::json value);

// The "value" member, after checking the header against the expected type.
nlohmann::json Decode(std::string_view bytes, const std::string& typeName);

// Throws StoredFormError unless the header names the expected type and the known version.
void CheckHeader(const std::optional<std::string>& type, const std::optional<std::int64_t>& version,
                 const std::string& typeName);

}  // namespace Marrowen::binary_form
