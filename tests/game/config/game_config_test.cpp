/*
 * Exercises GameConfig::Parse on the document as a whole: the authored file is accepted, a wrong
 * value is refused with an exact message, values at the ends of their ranges are read unchanged,
 * and text that is not JSON is reported by position. The value cases parse the authored text, set
 * one value by JSON pointer, then dump and parse again. The syntax cases hand raw text to Parse,
 * since a JSON object cannot hold broken syntax. Refusals are expected as GameConfigError
 * throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/config/GameConfig.hpp"
#include "support/AuthoredSettings.hpp"

namespace Marrowen {
namespace {

using test_support::AuthoredText;

TEST(GameConfig, AuthoredFileIsValidAndStartsGentle) {
  GameConfig config = GameConfig::Parse(AuthoredText());
  // front() and back() below need a non-empty list, so a short one ends the test here.
  ASSERT_GE(config.levels.size(), 3u);
  EXPECT_EQ(2, config.levels.front().GridSize());
  EXPECT_EQ(3, config.levels.back().GridSize());
  EXPECT_GT(config.levels.front().TotalTime(), config.levels.back().TotalTime());
  EXPECT_EQ("FIRST_TIME_PLAY_KEY", config.misc.firstTimePlayKey);
}

TEST(GameConfig, ErrorsNameTheFieldAndWhatItMayHold) {
  // Shared by the seven frame rate rows. The allowed set has a gap: -1 passes and so do 1 to 240,
  // but 0 does not.
  const std::string kFrameRate =
      "game.json: targetFrameRate must be -1 (the display's rate) or a whole number from 1 to 240";
  struct Case {
    std::string pointer;  // JSON pointer of the value to change
    nlohmann::json value;
    std::string message;
  };
  // 4294967295 and 18446744073709551615 have all of their 32 or 64 bits set, so cut down to a
  // signed 32-bit int they would become -1, which targetFrameRate accepts; the range has to be
  // checked before any narrowing. 1e300 is a whole number and fails by range, while 1.5 fails for
  // its fraction. The rightBoundary row compares two fields and depends on the authored
  // leftBoundary being -5 or more.
  const Case cases[] = {
      {"/board/moveTime", "fast", "game.json: board.moveTime must be a number from 0.001 to 10"},
      {"/levels/1/gridSize", 4, "game.json: levels[1].gridSize must be a whole number from 2 to 3"},
      {"/levels/0/length", 1.5, "game.json: levels[0].length must be a whole number from 1 to 100000"},
      {"/misc/coinSpawnRate", 2, "game.json: misc.coinSpawnRate must be a number from 0 to 1"},
      {"/board/rightBoundary", -5, "game.json: board.rightBoundary must be greater than board.leftBoundary"},
      {"/levels", nlohmann::json::array(), "game.json: levels must be a non-empty list"},
      {"/patternForm", "yaml", "game.json: patternForm must be one of \"json\", \"xml\", \"binary\""},
      {"/patternForm", 1, "game.json: patternForm must be a non-empty text"},
      {"/levels/0/totalTime", -1, "game.json: levels[0].totalTime must be a number from 1 to 3600"},
      {"/levels/0/gridSize", "2", "game.json: levels[0].gridSize must be a whole number from 2 to 3"},
      {"/levels/0", nlohmann::json::array({10, 2, 1}), "game.json: levels[0] must be an object"},
      {"/levels", nlohmann::json::object(), "game.json: levels must be a non-empty list"},
      // A number too large for 64 bits is refused, never wrapped round into the range.
      {"/levels/0/length", 18446744073709551615ULL,
       "game.json: levels[0].length must be a whole number from 1 to 100000"},
      {"/levels/0/length", -9223372036854775807LL - 1,
       "game.json: levels[0].length must be a whole number from 1 to 100000"},
      {"/levels/0/length", 1e300, "game.json: levels[0].length must be a whole number from 1 to 100000"},
      {"/progress/initialCoins", -1, "game.json: progress.initialCoins must be a whole number from 0 to 1000000000"},
      {"/progress/initialCoins", 9223372036854775808ULL,
       "game.json: progress.initialCoins must be a whole number from 0 to 1000000000"},
      {"/progress/rewardIntervalMinutes", 60,
       "game.json: progress.rewardIntervalMinutes must be a whole number from 0 to 59"},
      {"/sound/musicVolume", -0.01, "game.json: sound.musicVolume must be a number from 0 to 1"},
      {"/misc/coinSpawnRate", "NaN", "game.json: misc.coinSpawnRate must be a number from 0 to 1"},
      // NaN has no JSON form: written into a document it becomes null.
      {"/misc/coinSpawnRate", std::nan(""), "game.json: misc.coinSpawnRate must be a number from 0 to 1"},
      {"/misc/rotateSpeed", 1e10, "game.json: misc.rotateSpeed must be a number from -1000000000 to 1000000000"},
      {"/board/moveTime", 0.0005, "game.json: board.moveTime must be a number from 0.001 to 10"},
      {"/look/cameraTilt", true, "game.json: look.cameraTilt must be a number from 20 to 90"},
      {"/targetFrameRate", 18446744073709551615ULL, kFrameRate},
      {"/targetFrameRate", 4294967295ULL, kFrameRate},
      {"/targetFrameRate", 0, kFrameRate},
      {"/targetFrameRate", -2, kFrameRate},
      {"/targetFrameRate", 241, kFrameRate},
      {"/targetFrameRate", 29.5, kFrameRate},
      {"/targetFrameRate", "60", kFrameRate},
  };
  for (const auto& c : cases) {
    nlohmann::json document = nlohmann::json::parse(AuthoredText());
    // This value is the one difference from a valid document, so the error has to come from it.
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
  // The inner catch checks the message and then throws again, because EXPECT_THROW must see the
  // exception leave the block; without the rethrow it would report that nothing was thrown.
  EXPECT_THROW(
      {
        try {
          GameConfig::Parse(missing.dump());
        } catch (const GameConfigError& e) {
          EXPECT_STREQ("game.json: sound.maxSimultaneousSounds is missing", e.what());
          throw;
        }
      },
      GameConfigError);
  EXPECT_THROW(GameConfig::Parse("{ not json"), GameConfigError);
}

TEST(GameConfig, NumbersAreReadExactlyUpToTheEndsOfTheirRanges) {
  struct Case {
    std::string pointer;
    nlohmann::json value;
    // Returning double lets one table cover integer and float fields; the integers used here are
    // exact in a double.
    std::function<double(const GameConfig&)> read;
    double expected;
  };
  // 60.0 and 3.0 are written with a decimal point and still count as whole numbers, unlike 29.5
  // above. The move time is expected as 0.001f because it is stored as a float: widened to double
  // it no longer equals 0.001, and EXPECT_EQ is exact.
  const Case cases[] = {
      {"/targetFrameRate", -1, [](const GameConfig& c) { return c.targetFrameRate; }, -1},
      {"/targetFrameRate", 240, [](const GameConfig& c) { return c.targetFrameRate; }, 240},
      {"/targetFrameRate", 60.0, [](const GameConfig& c) { return c.targetFrameRate; }, 60},
      {"/levels/0/gridSize", 3.0, [](const GameConfig& c) { return c.levels[0].GridSize(); }, 3},
      {"/levels/0/length", 100000, [](const GameConfig& c) { return c.levels[0].Length(); }, 100000},
      {"/progress/initialCoins", 1000000000, [](const GameConfig& c) { return c.progress.initialCoins; }, 1e9},
      {"/board/moveTime", 0.001, [](const GameConfig& c) { return c.board.moveTime; }, 0.001f},
      {"/misc/coinSpawnRate", 0, [](const GameConfig& c) { return c.misc.coinSpawnRate; }, 0},
  };
  for (const auto& c : cases) {
    nlohmann::json document = nlohmann::json::parse(AuthoredText());
    document[nlohmann::json::json_pointer(c.pointer)] = c.value;
    EXPECT_EQ(c.expected, c.read(GameConfig::Parse(document.dump()))) << c.pointer << " = " << c.value;
  }
}

TEST(GameConfig, TextThatIsNotJsonIsReportedWithItsLineAndColumn) {
  struct Case {
    std::string what;
    std::string text;
    std::string message;
  };
  const std::string prefix = "game.json: the document is not valid JSON ";
  // Lines and columns count from 1. In the NaN case the third line has four spaces, the quoted
  // name in columns 5 to 19, a colon and a space, so the N stands in column 22. -1e999 is
  // well-formed JSON but beyond the range of a double; it is reported at column 5, where its minus
  // sign stands.
  const Case cases[] = {
      {"empty", "",
       prefix + "at line 1, column 1: syntax error while parsing value - unexpected end of input; "
                "expected '[', '{', or a literal"},
      {"NaN", "{\n  \"misc\": {\n    \"coinSpawnRate\": NaN\n  }\n}",
       prefix + "at line 3, column 22: syntax error while parsing value - invalid literal"},
      {"a trailing comma", "{\"levels\": [],\n}",
       prefix + "at line 2, column 1: syntax error while parsing object key - unexpected '}'; expected string literal"},
      {"text after the document", "{}\n{}",
       prefix + "at line 2, column 1: syntax error while parsing value - "
                "unexpected '{'; expected end of input"},
      {"a number beyond a double", "{\n  \"targetFrameRate\":\n    -1e999\n}",
       prefix + "at line 3, column 5: the number -1e999 is too large"},
  };
  for (const auto& c : cases) {
    try {
      GameConfig::Parse(c.text);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const GameConfigError& e) {
      EXPECT_EQ(c.message, e.what()) << c.what;
    }
  }
}

TEST(GameConfig, ASyntaxErrorNeverRepeatsTheTextAroundIt) {
  std::string text = AuthoredText();
  const nlohmann::json document = nlohmann::json::parse(text);
  const std::string key = document["ads"]["mediaKey"].get<std::string>();
  const std::size_t at = text.find(key);
  // Without this stop, npos plus the offset below would wrap round to a small index and put the
  // stray word in the wrong place.
  ASSERT_NE(std::string::npos, at);
  text.insert(at + key.size() + 1, " x");  // a stray word right after the key's closing quote
  try {
    GameConfig::Parse(text);
    ADD_FAILURE() << "the stray word was accepted";
  } catch (const GameConfigError& e) {
    const std::string message = e.what();
    // The key's last eight characters stand right before the stray word, so a message quoting the
    // text around the error would contain them, even if it cut the key short. With a key of 64
    // characters this piece starts at index 56.
    EXPECT_EQ(std::string::npos, message.find(key.substr(key.size() - 8))) << message;
    EXPECT_NE(std::string::npos, message.find("at line ")) << message;
  }
}

}  // namespace
}  // namespace Marrowen
