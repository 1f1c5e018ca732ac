/*
 * Wraps a value in a map with its type name and version, writes that as CBOR, and unwraps it
 * again. Decode passes the header to CheckHeader before it looks for the value, so a mismatched
 * type or version throws first.
 */
#include "game/data/BinaryForm.hpp"

#include "game/data/BoundedDocument.hpp"
#include "game/data/StoredForm.hpp"

namespace Marrowen::binary_form {

std::vector<std::uint8_t> Encode(const std::string& typeName, nlohmann::json value) {
  nlohmann::json graph = nlohmann::json::object();
  graph["type"] = typeName;
  graph["value"] = std::move(value);
  graph["version"] = kVersion;
  return nlohmann::json::to_cbor(graph);
}

nlohmann::json Decode(std::string_view bytes, const std::string& typeName) {
  nlohmann::json graph = detail::ReadBoundedDocument(bytes, nlohmann::json::input_format_t::cbor);
  if (!graph.is_object()) throw StoredFormError("the binary form must hold a map");
  std::optional<std::string> type;
  std::optional<std::int64_t> version;
  // A member of the wrong kind stays empty, as if it were absent: a version stored as the text "1"
  // is refused by CheckHeader.
  if (auto it = graph.find("type"); it != graph.end() && it->is_string()) type = it->get<std::string>();
  if (auto it = graph.find("version"); it != graph.end() && it->is_number_integer()) {
    version = it->get<std::int64_t>();
  }
  CheckHeader(type, version, typeName);
  auto value = graph.find("value");
  if (value == graph.end()) throw StoredFormError("the binary form has no value");
  return std::move(*value);
}

void CheckHeader(const std::optional<std::string>& type, const std::optional<std::int64_t>& version,
                 const std::string& typeName) {
  if (!type) throw StoredFormError("the binary form names no type");
  if (*type != typeName) throw StoredFormError("the binary form holds a " + *type + ", not a " + typeName);
  // An empty optional never equals kVersion, so a missing version is refused here too.
  if (version != kVersion) throw StoredFormError("unknown version of the binary form");
}

}  // namespace Marrowen::binary_form
