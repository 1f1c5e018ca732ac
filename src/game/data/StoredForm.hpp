#pragma once
// Which types can be stored, and how each stored form carries them. A type is storable when StoredForm is
// specialised for it; the helpers check this at compile time. Each specialisation gives:
//   TypeName()                       the type's name in the binary form's header
//   Text(value)                      the text form used in log lines
//   ToJson(value) / FromJson(json)   the JSON value form, which is also the content of the binary form
//   hasXml, ToXml(parent, value) / FromXml(element)   the XML form (an element appended to parent)
// and may add fast readers ParseJson(text, member) / ParseBinary(bytes) that skip the document tree.
// Readers throw StoredFormError (or a parser's own error) for anything that is not the form; writers refuse
// what their reader would refuse, so whatever is saved can be loaded back.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/Grid.hpp"
#include "game/puzzle/IntVector2.hpp"
#include "game/puzzle/LayoutPosition.hpp"

namespace Marrowen {

using GridList = std::vector<Grid>;

class StoredFormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <typename T>
struct StoredForm {
  static constexpr bool storable = false;
};

template <typename T>
inline constexpr bool IsStorable = StoredForm<T>::storable;

template <>
struct StoredForm<LayoutPosition> {
  static constexpr bool storable = true;
  static constexpr bool hasXml = true;
  static std::string TypeName() { return "LayoutPosition"; }
  static std::string Text(LayoutPosition value) { return ToString(value); }
  static nlohmann::json ToJson(LayoutPosition value);
  static LayoutPosition FromJson(const nlohmann::json& json);
  static void ToXml(pugi::xml_node parent, LayoutPosition value);
  static LayoutPosition FromXml(pugi::xml_node element);
};

template <>
struct StoredForm<IntVector2> {
  static constexpr bool storable = true;
  static constexpr bool hasXml = true;
  static std::string TypeName() { return "IntVector2"; }
  static std::string Text(const IntVector2& value) { return value.ToString(); }
  static nlohmann::json ToJson(const IntVector2& value);
  static IntVector2 FromJson(const nlohmann::json& json);
  static void ToXml(pugi::xml_node parent, const IntVector2& value);
  static IntVector2 FromXml(pugi::xml_node element);
};

// JSON and binary: the members gridTiles (numbers, or null for an absent array) and solvableSteps.
// XML: an empty element Grid with the attributes SolvableSteps and GridTiles (side names, blank-separated;
// left out for an absent array).
template <>
struct StoredForm<Grid> {
  static constexpr bool storable = true;
  static constexpr bool hasXml = true;
  static std::string TypeName() { return "Grid"; }
  static std::string Text(const Grid& value) { return value.ToString(); }
  static nlohmann::json ToJson(const Grid& value);
  static Grid FromJson(const nlohmann::json& json);
  static void ToXml(pugi::xml_node parent, const Grid& value);
  static Grid FromXml(pugi::xml_node element);
};

// JSON and binary: an array of pattern objects. XML: the root ArrayOfGrid with one Grid element per pattern.
template <>
struct StoredForm<GridList> {
  static constexpr bool storable = true;
  static constexpr bool hasXml = true;
  static std::string TypeName() { return "List<Grid>"; }
  static std::string Text(const GridList&) { return TypeName(); }
  static nlohmann::json ToJson(const GridList& value);
  static GridList FromJson(const nlohmann::json& json);
  static void ToXml(pugi::xml_node parent, const GridList& value);
  static GridList FromXml(pugi::xml_node element);
  // The pattern lists are large: these read them without building a document tree first.
  static GridList ParseJson(std::string_view text, std::string_view member);
  static GridList ParseBinary(std::string_view bytes);
};

namespace detail {
// How deeply values may be nested in any stored form, ignored members included: far deeper than any form goes,
// and shallow enough that no reader exhausts its stack on hostile input.
inline constexpr int kMaxStoredDepth = 256;

// The value under member of a JSON object, or the whole value when member is empty.
const nlohmann::json& JsonMember(const nlohmann::json& json, std::string_view member);
}  // namespace detail

}  // namespace Marrowen
