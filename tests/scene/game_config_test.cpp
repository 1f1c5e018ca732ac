/*
 * Parses the authored settings text and checks its broad shape, then changes or removes one value
 * at a time in a JSON copy of that text and checks that the parse fails with a message naming the
 * field. Both tests start from the same text, so a failing document differs from the authored one
 * in a single place. The last check feeds text that is not JSON at all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/scene/GameConfig.hpp"

namespace Marrowen {
namespace {

std::string AuthoredText() {
  std::ifstream in(ORBUL_GAME_JSON);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GameConfig, AuthoredFileIsValidAndStartsGentle) {
  GameConfig config = GameConfig::Parse(AuthoredText());
  // Ends the test here on a short list, because front() and back() below need at least one level.
  ASSERT_GE(config.levels.size(), 3u);
  EXPECT_EQ(2, config.levels.front().GridSize());
  EXPECT_EQ(3, config.levels.back().GridSize());
  EXPECT_GT(config.levels.front().TotalTime(), config.levels.back().TotalTime());
  EXPECT_EQ("FIRST_TIME_PLAY_KEY", config.misc.firstTimePlayKey);
}

TEST(GameConfig, ErrorsNameTheField) {
  struct Case {
    std::string pointer;  // JSON pointer of the value to change
    nlohmann::json value;
    std::string message;
  };
  const Case cases[] = {
      {"/board/moveTime", "fast", "game.json: board.moveTime must be a number"},
      {"/levels/1/gridSize", 4, "game.json: levels[1].gridSize must lie in [2.0,3.0]"},
      {"/levels/0/length", 1.5, "game.json: levels[0].length must be a whole number"},
      {"/misc/coinSpawnRate", 2, "game.json: misc.coinSpawnRate must lie in [0.0,1.0]"},
      {"/board/rightBoundary", -5, "game.json: board.rightBoundary must be greater than board.leftBoundary"},
      {"/levels", nlohmann::json::array(), "game.json: levels must be a non-empty list"},
      {"/patternForm", "yaml", "game.json: patternForm must be one of \"json\", \"xml\", \"binary\""},
  };
  for (const auto& c : cases) {
    // Parsed afresh for each case, so that the changes do not add up.
    nlohmann::json document = nlohmann::json::parse(AuthoredText());
    document[nlohmann::json::json_pointer(c.pointer)] = c.value;
    try {
      GameConfig::Parse(document.dump());
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const GameConfigError& e) {
      EXPECT_EQ(c.message, e.what()) << c.pointer;
    }
  }
  nlohmann::json missing = nlohmann::json::parse(AuthoredText());
  missing["sound"].erase("maxSimultaneousSounds");
  EXPECT_THROW(
      {
        try {
          GameConfig::Parse(missing.dump());
        } catch (const GameConfigError& e) {
          EXPECT_STREQ("game.json: sound.maxSimultaneousSounds is missing", e.what());
          // Passed on so that the surrounding EXPECT_THROW sees it; the inner catch is there to
          // compare the message.
          throw;
        }
      },
      GameConfigError);
  EXPECT_THROW(GameConfig::Parse("{ not json"), GameConfigError);
}

}  // namespace
}  // namespace Marrowen
