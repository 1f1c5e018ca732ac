// The characters section of game.json: the authored carousel and skins, and errors that name the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>

#include "game/characters/CharacterScroller.hpp"
#include "game/config/GameConfig.hpp"
#include "support/AuthoredSettings.hpp"

namespace Marrowen {
namespace {

using test_support::AuthoredText;

// Runs the characters section through GameConfig::Parse: the authored list has to keep its rules
// on names, titles and prices, CharacterScrollerSettings has to have the stated defaults, a bad
// document has to be refused with a message naming the field, and the optional parts of a skin
// have to arrive in TileSkin. The error and skin tests edit a JSON copy of the authored text and
// dump it back, because Parse takes text. They address characters by index, so they lean on the
// authored list holding at least three entries.
TEST(CharacterConfig, TheAuthoredListStartsFreeRisesInPriceAndNamesEachInBothLanguages) {
  const GameConfig config = GameConfig::Parse(AuthoredText());
  const auto& list = config.characters.list;
  // An ASSERT, because list[0] below would read past the end of an empty list.
  ASSERT_GE(list.size(), 6u);
  EXPECT_TRUE(list[0].isFree);
  std::set<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_FALSE(list[i].title.chinese.empty()) << i;
    EXPECT_FALSE(list[i].title.english.empty()) << i;
    // insert returns false in second when the name is already in the set, so a repeated name fails
    // at its second occurrence.
    EXPECT_TRUE(names.insert(list[i].name).second) << list[i].name;
    // The first entry is the free one and has no predecessor. From the second on the rise is
    // strict, so two equal prices in a row fail as well.
    if (i > 0) {
      EXPECT_FALSE(list[i].isFree) << list[i].name;
      EXPECT_GT(list[i].price, list[i - 1].price) << list[i].name;
    }
  }
  // The first skin is the board's authored look.
  EXPECT_FALSE(list[0].skin.sides.has_value());
  EXPECT_FALSE(list[0].skin.bevel.has_value());
  const CharacterScrollerSettings& s = config.characters.scroller;
  EXPECT_GT(s.maxScale, s.minScale);
  EXPECT_GT(s.characterScrollerRadius, 0);
}

// The carousel has one set of defaults, its component's: the record the reader fills is the one the component
// is made of, and a scroller the scene gives nothing has the stated defaults.
TEST(CharacterConfig, TheCarouselsDefaultsAreItsComponents) {
  static_assert(std::is_base_of_v<CharacterScrollerSettings, CharacterScroller>);
  // No document is parsed for this object, so it shows the values the struct gives its own
  // members.
  const CharacterScrollerSettings defaults;
  EXPECT_EQ(ScrollerStyle::Line, defaults.scrollerStyle);
  // A row holds the field's name, its actual value and the expected one; the loop prints the name,
  // so a failure points to the field.
  const struct {
    const char* name;
    float value, expected;
  } table[] = {{"minScale", defaults.minScale, 1},
               {"maxScale", defaults.maxScale, 1.5f},
               {"characterSpace", defaults.characterSpace, 3},
               {"moveForwardAmount", defaults.moveForwardAmount, 2},
               {"swipeThresholdX", defaults.swipeThresholdX, 5},
               {"rotateSpeed", defaults.rotateSpeed, 30},
               {"snapTime", defaults.snapTime, 0.3f},
               {"resetRotateSpeed", defaults.resetRotateSpeed, 180},
               {"characterScrollerRadius", defaults.characterScrollerRadius, 100},
               {"scrollSpeedFactor", defaults.scrollSpeedFactor, 0.25f},
               {"originalScale.x", defaults.originalScale.x, 1},
               {"originalRotation.y", defaults.originalRotation.y, 0}};
  for (const auto& row : table) EXPECT_FLOAT_EQ(row.expected, row.value) << row.name;
  // The authored file holds the game's own values (a circle), read over those defaults.
  EXPECT_EQ(ScrollerStyle::Circle, GameConfig::Parse(AuthoredText()).characters.scroller.scrollerStyle);
}

TEST(CharacterConfig, ErrorsNameTheField) {
  struct Case {
    std::string pointer;
    nlohmann::json value;
    std::string message;
  };
  // Some rows turn on a detail. The scale [1, 0, 1] has three numbers, but one is zero. The name
  // "classic" is a repeat because entry 0, the one entry before it, has that name. #E69F00 and
  // #E69F01 differ by a single step of blue, which is not enough to count as different. #FFFFFF40
  // has an alpha of 64 out of 255, about a quarter, where half is the least allowed.
  const Case cases[] = {
      {"/characters/scroller/style", "Spiral",
       "game.json: characters.scroller.style must be one of \"Line\", \"Circle\""},
      {"/characters/scroller/snapTime", 0, "game.json: characters.scroller.snapTime must be a number from 0.01 to 10"},
      {"/characters/scroller/originalScale", nlohmann::json::array({1, 1}),
       "game.json: characters.scroller.originalScale must be a list of three numbers"},
      {"/characters/scroller/originalScale", nlohmann::json::array({1, 0, 1}),
       "game.json: characters.scroller.originalScale must hold three positive numbers"},
      {"/characters/scroller/snapTme", 0.3, "game.json: characters.scroller.snapTme is not a known field"},
      {"/characters/list", nlohmann::json::array(), "game.json: characters.list must hold at least one character"},
      {"/characters/list/1/name", "classic", "game.json: characters.list[1].name names a character listed before"},
      {"/characters/list/1/name", "orbul_coins",
       "game.json: characters.list[1].name is one of the game's own preference keys"},
      {"/characters/list/1/name", "orbul_first_board_hint",
       "game.json: characters.list[1].name is one of the game's own preference keys"},
      {"/characters/list/1/name", "ReducedMotion",
       "game.json: characters.list[1].name is one of the game's own preference keys"},
      {"/characters/list/1/name", "two words",
       "game.json: characters.list[1].name must hold only letters, digits and _"},
      {"/characters/list/2/price", -1,
       "game.json: characters.list[2].price must be a whole number from 0 to 1000000000"},
      {"/characters/list/2/free", "no", "game.json: characters.list[2].free must be true or false"},
      {"/characters/list/2/title/en", "", "game.json: characters.list[2].title.en must be a non-empty text"},
      {"/characters/list/2/skin/sides", nlohmann::json::array({"#FF0000", "#00FF00", "#0000FF"}),
       "game.json: characters.list[2].skin.sides must list four colours: Top, Bottom, Left, Right"},
      {"/characters/list/2/skin/sides/3", "blue",
       "game.json: characters.list[2].skin.sides[3] must be a colour \"#RRGGBB\""},
      {"/characters/list/2/skin/sides", nlohmann::json::array({"#E69F00", "#0072B2", "#E69F01", "#CC79A7"}),
       "game.json: characters.list[2].skin.sides must hold four colours that differ"},
      {"/characters/list/2/skin/arrow", "#FFFFFF40",
       "game.json: characters.list[2].skin.arrow must be at least half opaque: the arrow tells the sides apart"},
      {"/characters/list/2/skin/mark", "star",
       "game.json: characters.list[2].skin.mark must be one of \"arrow\", \"chevrons\""},
      {"/characters/list/2/skin/bevel", 0.9, "game.json: characters.list[2].skin.bevel must be a number from 0 to 0.5"},
      {"/characters/list/2/skin/colour", "#FFFFFF", "game.json: characters.list[2].skin.colour is not a known field"},
  };
  for (const auto& c : cases) {
    nlohmann::json document = nlohmann::json::parse(AuthoredText());
    // Assigning through a pointer also creates a member that is absent, which is how the unknown
    // fields snapTme and colour get into the document.
    document[nlohmann::json::json_pointer(c.pointer)] = c.value;
    try {
      GameConfig::Parse(document.dump());
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const GameConfigError& e) {
      EXPECT_EQ(c.message, e.what()) << c.pointer;
    }
  }
  // The table can set values but not remove them, so the missing section is made separately with
  // erase.
  nlohmann::json missing = nlohmann::json::parse(AuthoredText());
  missing.erase("characters");
  try {
    GameConfig::Parse(missing.dump());
    ADD_FAILURE() << "a game.json without characters was accepted";
  } catch (const GameConfigError& e) {
    // EXPECT_STREQ compares the characters, where EXPECT_EQ on two char pointers would compare
    // addresses. In the loop above the expected side is a std::string, so EXPECT_EQ compares text
    // there.
    EXPECT_STREQ("game.json: characters is missing", e.what());
  }
}

TEST(CharacterConfig, ATintMixesEachSideTowardsItAndOptionalPartsAreRead) {
  nlohmann::json document = nlohmann::json::parse(AuthoredText());
  // This replaces the whole skin of the second character instead of merging into it, so nothing
  // authored there, such as its own sides, reaches the checks below. The nested pairs become one
  // JSON object.
  document["characters"]["list"][1]["skin"] = {{"tint", "#FFFFFF"}, {"tintAmount", 0.5}, {"band", "#F0F0F0"},
                                               {"bandHeight", 0.3}, {"face", true},      {"mark", "chevrons"}};
  const GameConfig config = GameConfig::Parse(document.dump());
  const TileSkin& skin = config.characters.list[1].skin;
  EXPECT_FLOAT_EQ(skin.tintAmount, 0.5f);
  EXPECT_FALSE(skin.sides.has_value()) << "the tint applies to the authored sides";
  // #F0F0F0 carries no alpha digits, yet the band has to come out with an alpha above zero.
  EXPECT_GT(skin.band.a, 0);
  EXPECT_FLOAT_EQ(skin.bandHeight, 0.3f);
  EXPECT_TRUE(skin.face);
  EXPECT_EQ(skin.mark, "chevrons");
}

}  // namespace
}  // namespace Marrowen
