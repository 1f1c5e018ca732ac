/*
 * Turns the "characters" section of the settings into a CharacterConfig: the carousel's settings
 * and the list of characters with their names, titles, prices and skins. Read walks the section
 * from the outside in, checking an object's field names before reading its values, and hands the
 * scroller and each skin to their own readers. Failures go through Fields::Fail with the path of
 * the offending field, so the paths built here must match the layout of the settings.
 */
#include "game/config/CharacterConfig.hpp"

#include <cmath>
#include <set>

#include "game/config/ConfigFields.hpp"
#include "game/records/PreferenceKeys.hpp"

namespace Marrowen {

namespace {

// A misspelt field would otherwise be passed over without a word.
void OnlyKnownFields(const Json& object, const std::string& path, const std::set<std::string>& known) {
  for (const auto& item : object.items()) {
    if (known.count(item.key()) == 0) Fields::Fail(path + "." + item.key(), "is not a known field");
  }
}

// Reads a list of three numbers in the order x, y, z. The size is checked first because the loop
// indexes all three elements.
engine::Vec3 Vector(const Fields& fields, const std::string& name) {
  const Json& value = fields.List(name);
  if (value.size() != 3) Fields::Fail(fields.Path(name), "must be a list of three numbers");
  engine::Vec3 v;
  float* parts[3] = {&v.x, &v.y, &v.z};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!value[i].is_number()) Fields::Fail(fields.Path(name), "must be a list of three numbers");
    const double number = value[i].get<double>();
    // Written as a negated <= so that NaN fails too: every comparison with NaN is false, and a
    // plain > test would let it through.
    if (!(std::fabs(number) <= 1e6)) Fields::Fail(fields.Path(name), "must hold numbers in [-1000000,1000000]");
    *parts[i] = static_cast<float>(number);
  }
  return v;
}

// Straight-line distance over red, green and blue; alpha is left out, so two colours that differ
// only in opacity count as equal.
float ColourDistance(engine::Color a, engine::Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

CharacterScrollerSettings ReadScroller(const Fields& fields) {
  CharacterScrollerSettings s;  // the component's defaults, then the authored values
  const std::string style = fields.Text("style");
  if (style == "Line") {
    s.scrollerStyle = ScrollerStyle::Line;
  } else if (style == "Circle") {
    s.scrollerStyle = ScrollerStyle::Circle;
  } else {
    Fields::Fail(fields.Path("style"), "must be one of \"Line\", \"Circle\"");
  }
  s.minScale = fields.Number("minScale", 0.01, 100);
  s.maxScale = fields.Number("maxScale", 0.01, 100);
  s.characterSpace = fields.Number("characterSpace", 0.01, 1000);
  s.moveForwardAmount = fields.Number("moveForwardAmount", -1000, 1000);
  s.swipeThresholdX = fields.Number("swipeThresholdX", 0, 10000);
  s.rotateSpeed = fields.Number("rotateSpeed", -3600, 3600);
  s.snapTime = fields.Number("snapTime", 0.01, 10);
  s.resetRotateSpeed = fields.Number("resetRotateSpeed", 1, 100000);
  s.characterScrollerRadius = fields.Number("characterScrollerRadius", 0.01, 10000);
  s.scrollSpeedFactor = fields.Number("scrollSpeedFactor", 0, 100);
  s.originalScale = Vector(fields, "originalScale");
  // Vector also accepts zero and negative numbers, which a rotation may hold but a scale may not.
  if (s.originalScale.x <= 0 || s.originalScale.y <= 0 || s.originalScale.z <= 0) {
    Fields::Fail(fields.Path("originalScale"), "must hold three positive numbers");
  }
  s.originalRotation = Vector(fields, "originalRotation");
  return s;
}

// Reads one character's skin. An absent optional field leaves the TileSkin default in place, and
// tintAmount and bandHeight are read only when tint and band are present.
TileSkin ReadSkin(const Fields& fields) {
  TileSkin skin;
  if (fields.Has("sides")) {
    const Json& sides = fields.List("sides");
    if (sides.size() != 4) Fields::Fail(fields.Path("sides"), "must list four colours: Top, Bottom, Left, Right");
    // Colour looks a value up by field name, so the four list elements are given names such as
    // "sides[1]" in a temporary object.
    const Json indexed =
        Json::object({{"sides[0]", sides[0]}, {"sides[1]", sides[1]}, {"sides[2]", sides[2]}, {"sides[3]", sides[3]}});
    // Cuts the six characters of ".sides" off the path, leaving the skin's own path. An error in
    // the second colour of the first character then reads characters.list[0].skin.sides[1].
    const std::string skinPath = fields.Path("sides").substr(0, fields.Path("sides").size() - 6);
    Fields colours(indexed, skinPath);
    std::array<engine::Color, 4> read{};
    for (std::size_t i = 0; i < 4; ++i) read[i] = colours.Colour("sides[" + std::to_string(i) + "]");
    skin.sides = read;
  }
  if (fields.Has("tint")) {
    skin.tint = fields.Colour("tint");
    skin.tintAmount = fields.Number("tintAmount", 0, 0.8);
  }
  if (fields.Has("arrow")) {
    skin.arrow = fields.Colour("arrow");
    if (skin.arrow->a < 0.5f)
      Fields::Fail(fields.Path("arrow"), "must be at least half opaque: the arrow tells the sides apart");
  }
  if (fields.Has("mark")) {
    skin.mark = fields.Text("mark");
    if (skin.mark != "arrow" && skin.mark != "chevrons") {
      Fields::Fail(fields.Path("mark"), "must be one of \"arrow\", \"chevrons\"");
    }
  }
  if (fields.Has("markSize")) skin.markSize = fields.Number("markSize", 0.3, 0.9);
  if (fields.Has("bevel")) skin.bevel = fields.Number("bevel", 0, 0.5);
  if (fields.Has("band")) {
    skin.band = fields.Colour("band");
    skin.bandHeight = fields.Number("bandHeight", 0.1, 0.7);
  }
  if (fields.Has("face")) skin.face = fields.Flag("face");
  if (fields.Has("faceColor")) skin.faceColor = fields.Colour("faceColor");

  if (skin.sides) {
    // The sides must still read apart by colour, also after the tint.
    const auto& s = *skin.sides;
    for (std::size_t i = 0; i < 4; ++i) {
      for (std::size_t j = i + 1; j < 4; ++j) {
        // Tinting by an amount t leaves 1 - t of the distance between two colours. Sides 0.5 apart
        // pass with a tintAmount of 0.5 (0.25 left) but fail with 0.8 (0.1 left). This is why the
        // check runs after the tint has been read.
        if (ColourDistance(s[i], s[j]) * (1.0f - skin.tintAmount) < 0.15f) {
          Fields::Fail(fields.Path("sides"), "must hold four colours that differ");
        }
      }
    }
  }
  return skin;
}

}  // namespace

// Builds the whole configuration from the settings' root. Characters keep the order of the list,
// and each entry is checked against the names already read.
CharacterConfig CharacterConfig::Read(const Fields& root) {
  CharacterConfig config;
  Fields section = root.Object("characters");
  OnlyKnownFields(root.Member("characters"), "characters", {"scroller", "list"});
  OnlyKnownFields(section.Member("scroller"), "characters.scroller",
                  {"style", "minScale", "maxScale", "characterSpace", "moveForwardAmount", "swipeThresholdX",
                   "rotateSpeed", "snapTime", "resetRotateSpeed", "characterScrollerRadius", "scrollSpeedFactor",
                   "originalScale", "originalRotation"});
  config.scroller = ReadScroller(section.Object("scroller"));

  const Json& list = section.List("list");
  if (list.empty()) Fields::Fail("characters.list", "must hold at least one character");
  // A character's name is its preference key: it must not be one of the game's other keys.
  std::set<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string path = "characters.list[" + std::to_string(i) + "]";
    Fields fields(list[i], path);
    OnlyKnownFields(list[i], path, {"name", "title", "price", "free", "skin"});
    CharacterEntry entry;
    // The checks below run on the key that CharacterKey returns, not on the text as written,
    // because the key is what the entry keeps as its name.
    entry.name = PreferenceKeys::CharacterKey(fields.Text("name"));
    for (char c : entry.name) {
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
        Fields::Fail(fields.Path("name"), "must hold only letters, digits and _");
      }
    }
    if (PreferenceKeys::IsGameKey(entry.name))
      Fields::Fail(fields.Path("name"), "is one of the game's own preference keys");
    // insert reports false in second when the key is already in the set, so two spellings that
    // give the same key are duplicates as well.
    if (!names.insert(entry.name).second) Fields::Fail(fields.Path("name"), "names a character listed before");
    Fields title = fields.Object("title");
    OnlyKnownFields(fields.Member("title"), fields.Path("title"), {"zh", "en"});
    // Filled by position: the zh text first, then the en text.
    entry.title = {title.Text("zh"), title.Text("en")};
    entry.isFree = fields.Flag("free");
    // Read for free characters too; the upper limit stays within a 32-bit signed integer.
    entry.price = fields.Integer("price", 0, 1000000000);
    Fields skin = fields.Object("skin");
    OnlyKnownFields(fields.Member("skin"), fields.Path("skin"),
                    {"sides", "tint", "tintAmount", "arrow", "mark", "markSize", "bevel", "band", "bandHeight", "face",
                     "faceColor"});
    entry.skin = ReadSkin(skin);
    config.list.push_back(std::move(entry));
  }
  return config;
}

}  // namespace Marrowen
