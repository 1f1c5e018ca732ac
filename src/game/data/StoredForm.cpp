/*
 * Converts the puzzle types to JSON and XML and back, and throws StoredFormError when a form does
 * not match. The helpers at the top check ranges, names and required members, and the list forms
 * apply the single Grid form to one pattern after another. ParseJson and ParseBinary bypass these
 * conversions and go through ReadGridList, so a changed pattern rule has to be checked on both
 * paths.
 */
#include "game/data/StoredForm.hpp"

#include <charconv>
#include <limits>

#include "game/data/BinaryForm.hpp"
#include "game/data/GridListReader.hpp"

namespace Marrowen {

using json = nlohmann::json;

namespace detail {

// The result refers into value, which must stay alive while it is used. A member that is present
// but null is returned, not reported as lacking.
const json& JsonMember(const json& value, std::string_view member) {
  if (member.empty()) return value;
  if (!value.is_object()) throw StoredFormError("the stored form must be an object");
  auto it = value.find(member);
  if (it == value.end()) throw StoredFormError("the stored form lacks " + std::string(member));
  return *it;
}

}  // namespace detail

namespace {

std::int64_t JsonInteger(const json& value, const char* what) {
  // Unsigned comes first because is_number_integer is also true for unsigned numbers, and get
  // would wrap one above the int64 maximum. Floats are refused, even 1.0.
  if (value.is_number_unsigned()) {
    if (value.get<json::number_unsigned_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      throw StoredFormError(std::string(what) + " is out of range");
    }
    return static_cast<std::int64_t>(value.get<json::number_unsigned_t>());
  }
  if (!value.is_number_integer()) throw StoredFormError(std::string(what) + " must be an integer");
  return value.get<std::int64_t>();
}

std::int32_t JsonInt32(const json& value, const char* what) {
  const std::int64_t number = JsonInteger(value, what);
  // The range is checked at 64 bits, before narrowing: 2147483648 passes JsonInteger and is
  // refused here.
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
    throw StoredFormError(std::string(what) + " is out of range: " + std::to_string(number));
  }
  return static_cast<std::int32_t>(number);
}

// owner serves only the error text. A null member counts as present, which the Grid reader needs
// for absent tiles.
const json& Required(const json& object, const char* member, const char* owner) {
  if (!object.is_object()) throw StoredFormError(std::string("a ") + owner + " must be an object");
  auto it = object.find(member);
  if (it == object.end()) throw StoredFormError(std::string("a ") + owner + " lacks " + member);
  return *it;
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // Offsets are into text, so the result is a view of the caller's characters. For "  7 " first
  // and last are both 2, which gives length 1.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::int32_t XmlInt32(std::string_view text, const char* what) {
  text = Trimmed(text);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use, so "12a" is caught only by
  // comparing end. Values beyond 32 bits come back as an error.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    throw StoredFormError(std::string(what) + " must be a 32-bit integer, not \"" + std::string(text) + "\"");
  }
  return value;
}

// The six names, looked up by length first: a 3x3 list holds some 145,000 of them.
LayoutPosition XmlSide(std::string_view name) {
  switch (name.size()) {
    case 3:
      if (name == "Top") return LayoutPosition::Top;
      break;
    case 4:
      if (name == "Left") return LayoutPosition::Left;
      if (name == "None") return LayoutPosition::None;
      break;
    case 5:
      if (name == "Right") return LayoutPosition::Right;
      break;
    case 6:
      if (name == "Bottom") return LayoutPosition::Bottom;
      if (name == "Middle") return LayoutPosition::Middle;
      break;
    default:
      break;
  }
  // Also reached by a name of a known length that does not match; case counts, so "top" is
  // refused.
  throw StoredFormError("Unexpected layoutPosition: " + std::string(name));
}

bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A missing element arrives as an empty node and is refused just like one with the wrong name.
void CheckElement(pugi::xml_node element, const char* name) {
  if (!element || std::string_view(element.name()) != name) {
    throw StoredFormError(std::string("the XML form must hold the element ") + name);
  }
}

// Writers refuse what the readers would refuse.
void CheckTiles(const Grid::Tiles& tiles) {
  detail::CheckTileCount(tiles.size());
  // The returned side is not needed; the call is made for the exception it throws on a number that
  // is no side.
  for (LayoutPosition tile : tiles) detail::TileFromNumber(static_cast<std::int64_t>(tile));
}

}  // namespace

// LayoutPosition

json StoredForm<LayoutPosition>::ToJson(LayoutPosition value) {
  return static_cast<std::int32_t>(detail::TileFromNumber(static_cast<std::int64_t>(value)));
}

LayoutPosition StoredForm<LayoutPosition>::FromJson(const json& value) {
  return detail::TileFromNumber(JsonInteger(value, "a LayoutPosition"));
}

void StoredForm<LayoutPosition>::ToXml(pugi::xml_node parent, LayoutPosition value) {
  // Checked before the child is appended, so a refused value leaves parent unchanged.
  detail::TileFromNumber(static_cast<std::int64_t>(value));
  parent.append_child("LayoutPosition").text().set(ToString(value).c_str());
}

LayoutPosition StoredForm<LayoutPosition>::FromXml(pugi::xml_node element) {
  CheckElement(element, "LayoutPosition");
  return XmlSide(Trimmed(element.child_value()));
}

// IntVector2

json StoredForm<IntVector2>::ToJson(const IntVector2& value) { return json{{"x", value.x}, {"y", value.y}}; }

IntVector2 StoredForm<IntVector2>::FromJson(const json& value) {
  return IntVector2(JsonInt32(Required(value, "x", "IntVector2"), "x"),
                    JsonInt32(Required(value, "y", "IntVector2"), "y"));
}

void StoredForm<IntVector2>::ToXml(pugi::xml_node parent, const IntVector2& value) {
  pugi::xml_node element = parent.append_child("IntVector2");
  element.append_child("x").text().set(value.x);
  element.append_child("y").text().set(value.y);
}

IntVector2 StoredForm<IntVector2>::FromXml(pugi::xml_node element) {
  CheckElement(element, "IntVector2");
  const pugi::xml_node x = element.child("x");
  const pugi::xml_node y = element.child("y");
  if (!x || !y) throw StoredFormError("an IntVector2 needs the elements x and y");
  return IntVector2(XmlInt32(x.child_value(), "x"), XmlInt32(y.child_value(), "y"));
}

// Grid

json StoredForm<Grid>::ToJson(const Grid& value) {
  json object = json::object();
  if (const auto& tiles = value.GridTiles()) {
    CheckTiles(*tiles);
    json cells = json::array();
    for (LayoutPosition tile : *tiles) cells.push_back(static_cast<std::int32_t>(tile));
    object["gridTiles"] = std::move(cells);
  } else {
    // Null keeps an absent array distinct from an array without cells.
    object["gridTiles"] = nullptr;
  }
  object["solvableSteps"] = value.SolvableSteps();
  return object;
}

Grid StoredForm<Grid>::FromJson(const json& value) {
  const json& cells = Required(value, "gridTiles", "pattern");
  const json& steps = Required(value, "solvableSteps", "pattern");
  Grid grid;
  if (cells.is_null()) {
    // Set explicitly, so the result does not depend on what a new Grid holds.
    grid.SetGridTiles(std::nullopt);
  } else {
    if (!cells.is_array()) throw StoredFormError("gridTiles must be an array of sides");
    Grid::Tiles tiles;
    tiles.reserve(cells.size());
    for (const json& cell : cells) tiles.push_back(detail::TileFromNumber(JsonInteger(cell, "a cell")));
    // The count is checked once the cells are known to be sides, and before the grid takes them
    // over.
    detail::CheckTileCount(tiles.size());
    grid.SetGridTiles(std::move(tiles));
  }
  grid.SetSolvableSteps(JsonInt32(steps, "solvableSteps"));
  return grid;
}

void StoredForm<Grid>::ToXml(pugi::xml_node parent, const Grid& value) {
  pugi::xml_node element = parent.append_child("Grid");
  element.append_attribute("SolvableSteps").set_value(value.SolvableSteps());
  if (const auto& tiles = value.GridTiles()) {
    CheckTiles(*tiles);
    std::string names;
    for (LayoutPosition tile : *tiles) {
      // The blank goes in front of each name but the first, so the list has none at either end.
      if (!names.empty()) names += ' ';
      names += ToString(tile);
    }
    element.append_attribute("GridTiles").set_value(names.c_str());
  }
}

Grid StoredForm<Grid>::FromXml(pugi::xml_node element) {
  CheckElement(element, "Grid");
  const pugi::xml_attribute steps = element.attribute("SolvableSteps");
  if (!steps) throw StoredFormError("a Grid element lacks SolvableSteps");
  Grid grid;
  grid.SetSolvableSteps(XmlInt32(steps.value(), "SolvableSteps"));
  const pugi::xml_attribute cells = element.attribute("GridTiles");
  // Without this attribute the tiles are absent, which is how ToXml writes them; a missing
  // SolvableSteps is an error instead.
  if (!cells) {
    grid.SetGridTiles(std::nullopt);
    return grid;
  }
  // An XML list: names separated by runs of white space.
  const std::string_view names = cells.value();
  Grid::Tiles tiles;
  // An upper bound on the count, since the shortest name, Top, takes four characters with its
  // blank. "Top Top" has 7 characters, and 7 / 4 + 1 = 2.
  tiles.reserve(names.size() / 4 + 1);
  std::size_t pos = 0;
  for (;;) {
    while (pos < names.size() && IsXmlBlank(names[pos])) ++pos;
    // Tested after skipping blanks, so trailing white space ends the list without producing an
    // empty name.
    if (pos == names.size()) break;
    const std::size_t start = pos;
    while (pos < names.size() && !IsXmlBlank(names[pos])) ++pos;
    tiles.push_back(XmlSide(names.substr(start, pos - start)));
  }
  detail::CheckTileCount(tiles.size());
  grid.SetGridTiles(std::move(tiles));
  return grid;
}

// List of Grid

json StoredForm<GridList>::ToJson(const GridList& value) {
  json array = json::array();
  for (const Grid& grid : value) array.push_back(StoredForm<Grid>::ToJson(grid));
  return array;
}

GridList StoredForm<GridList>::FromJson(const json& value) {
  if (!value.is_array()) throw StoredFormError("a list of patterns must be an array");
  GridList grids;
  grids.reserve(value.size());
  // One bad pattern throws and the whole list is dropped; no partial list is returned.
  for (const json& item : value) grids.push_back(StoredForm<Grid>::FromJson(item));
  return grids;
}

void StoredForm<GridList>::ToXml(pugi::xml_node parent, const GridList& value) {
  pugi::xml_node root = parent.append_child("ArrayOfGrid");
  for (const Grid& grid : value) StoredForm<Grid>::ToXml(root, grid);
}

GridList StoredForm<GridList>::FromXml(pugi::xml_node element) {
  CheckElement(element, "ArrayOfGrid");
  GridList grids;
  // Children with other names are skipped, and a root without Grid elements gives an empty list.
  for (pugi::xml_node child = element.child("Grid"); child; child = child.next_sibling("Grid")) {
    grids.push_back(StoredForm<Grid>::FromXml(child));
  }
  return grids;
}

GridList StoredForm<GridList>::ParseJson(std::string_view text, std::string_view member) {
  return detail::ReadGridList(text, detail::GridListInput::JsonText, member).grids;
}

GridList StoredForm<GridList>::ParseBinary(std::string_view bytes) {
  auto document = detail::ReadGridList(bytes, detail::GridListInput::Cbor, "value");
  // The header is compared only after the whole list has been read, so damaged content is reported
  // before a wrong type or version.
  binary_form::CheckHeader(document.type, document.version, TypeName());
  // A member of a local is not moved implicitly; without std::move the whole list would be copied.
  return std::move(document.grids);
}

}  // namespace Marrowen
