// The whole game with a packed pattern list that cannot be read (empty, cut short, or of another stored form):
// the start is silent, as an unreadable resource is; each board that would need the list is reported, the
// countdown still ends the game, and the game goes on through restarts without a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/autoplay/Autoplay.hpp"
#include "support/GameSession.hpp"

namespace Marrowen::e2e {
namespace {

struct BrokenCase {
  std::string form;  // the game's stored form of the lists
  std::string what;
  std::string (*bytes)(const std::string& good, const std::string& otherForm);
};

std::string Empty(const std::string&, const std::string&) { return ""; }
std::string CutShort(const std::string& good, const std::string&) { return good.substr(0, good.size() / 2); }
std::string OtherForm(const std::string&, const std::string& other) { return other; }

TEST(BrokenPatternList, IsReportedAtEveryBoardAndTheGameEndsAndRestartsAsUsual) {
  const BrokenCase cases[] = {
      {"json", "empty", Empty},   {"json", "cut short", CutShort},   {"json", "in the XML form", OtherForm},
      {"xml", "empty", Empty},    {"xml", "cut short", CutShort},    {"xml", "in the binary form", OtherForm},
      {"binary", "empty", Empty}, {"binary", "cut short", CutShort}, {"binary", "in the JSON form", OtherForm},
  };
  const std::string otherOf[][2] = {{"json", "xml"}, {"xml", "binary"}, {"binary", "json"}};
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.form + ", " + c.what);
    std::string other;
    for (const auto& pair : otherOf) {
      if (pair[0] == c.form) other = pair[1];
    }
    engine::LogCapture log;
    GameSession game;
    engine::Resources& resources = game.engine.GetResources();
    const std::string good(*resources.Load("2x2" + c.form));
    const std::string otherBytes(*resources.Load("2x2" + other));
    resources.Add("2x2" + c.form, c.bytes(good, otherBytes));
    game.config.patternForm = c.form;
    game.config.levels = {BoardLevel("A", 2, 2, 100)};
    game.Load();
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    game.AddAutoplay();
    ASSERT_TRUE(game.RunUntil([] { return GameManager::GameCount() >= 3; }, 120));
    EXPECT_TRUE(game.deals.empty()) << "nothing could be dealt";
    EXPECT_EQ(0, game.Score().Score());
    // Each request: the provider says why, the spawner that it deals nothing. Besides, only the game over's
    // own line (the count of games before it) is a warning.
    std::vector<engine::LogLine> errors, expectedErrors, warnings, expectedWarnings;
    for (std::size_t i = 0; i < game.requests.size(); ++i) {
      expectedErrors.push_back({engine::LogLevel::Error, "No 2x2 patterns are loaded: nothing can be dealt."});
      expectedErrors.push_back({engine::LogLevel::Error, "No pattern to deal for a grid size of 2."});
    }
    for (int i = 0; i < GameManager::GameCount(); ++i) {
      expectedWarnings.push_back({engine::LogLevel::Warning, std::to_string(i)});
    }
    for (const engine::LogLine& line : log.Lines()) {
      if (line.level == engine::LogLevel::Error) errors.push_back(line);
      if (line.level == engine::LogLevel::Warning) warnings.push_back(line);
    }
    EXPECT_GE(game.requests.size(), 3u);
    EXPECT_EQ(expectedErrors, errors);
    EXPECT_EQ(expectedWarnings, warnings);
  }
}

}  // namespace
}  // namespace Marrowen::e2e
