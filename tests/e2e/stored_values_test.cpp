// The whole game launched on stored values it never wrote (a damaged or hand-edited store): each is either
// reported by one clear warning and replaced, or taken as the game's own rules take it, and the game plays on.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/core/Log.hpp"
#include "game/characters/CharacterManager.hpp"
#include "game/progress/DailyRewardController.hpp"
#include "platform/sqlite/SqlitePreferenceStore.hpp"
#include "support/GameSession.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen::e2e {
namespace {

using test_support::TempFolder;

using engine::LogLevel;
using engine::LogLine;

// The run stops as soon as the score reaches this, so several cases also expect it as the new best
// score.
constexpr int kBoards = 2;  // boards cleared by the player that plays by itself
// Kept as a std::string so that the warning texts below can be joined with +. It must stay defined
// above kCases, whose initialisers read it while the program's statics are being built in order of
// definition.
const std::string kRewardKey = DailyRewardController::NextRewardTimePPK;

// One row of the table: stored fills the store before the session exists, while lines and check
// receive the session after the run. The expected lines are functions because some texts depend on
// the session's configuration.
struct StoredCase {
  const char* name;
  std::function<void(engine::PreferenceStore&)> stored;
  std::function<std::vector<LogLine>(const GameSession&)> lines;  // every warning and error of the launch, in order
  std::function<void(GameSession&)> check;                        // after kBoards boards
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

// The log is compared as a whole, so an empty list demands a run without a single warning or
// error.
std::vector<LogLine> None(const GameSession&) { return {}; }

// The text is captured by copy because the returned function is called long after this call has
// ended.
std::function<std::vector<LogLine>(const GameSession&)> Warning(std::string text) {
  return [text](const GameSession&) { return std::vector<LogLine>{{LogLevel::Warning, text}}; };
}

// Builds the expected warning once the session's character list is known. With a list of four, a
// stored 99 gives "(0 to 3); character 3", and INT_MIN gives the same range with character 0.
std::function<std::vector<LogLine>(const GameSession&)> CharacterWarning(int stored, bool pastTheEnd) {
  return [=](const GameSession& game) {
    const int last = static_cast<int>(game.config.characters.list.size()) - 1;
    return std::vector<LogLine>{{LogLevel::Warning, "Stored character " + std::to_string(stored) +
                                                        " is outside the character list (0 to " + std::to_string(last) +
                                                        "); character " + std::to_string(pastTheEnd ? last : 0) +
                                                        " is used"}};
  };
}

// The coins the board gave during the run.
int Collected(const GameSession& game) {
  // Works from the number of recorded balances, not from their values, so the expected total is
  // independent of the balance under test: three records at a reward of 5 make 15.
  return static_cast<int>(game.coinBalances.size()) * game.config.misc.rewardAmount;
}

// Shared by the rows with an unreadable time: the key must be gone, not overwritten, and the
// reward must not be held back by the bad value.
void RewardClaimableAndKeyGone(GameSession& game) {
  EXPECT_FALSE(game.engine.Prefs().HasKey(kRewardKey));
  EXPECT_TRUE(DailyRewardController::Instance()->CanRewardNow());
}

// Each name also becomes part of a GoogleTest test name, so it must be unique and made of letters,
// digits or underscores.
const StoredCase kCases[] = {
    {"NothingStored", [](engine::PreferenceStore&) {}, None,
     [](GameSession& game) {
       EXPECT_EQ(kBoards, game.Score().HighScore());
       EXPECT_EQ(game.config.progress.initialCoins + Collected(game), game.Coins().Coins());
     }},
    {"RewardTimeNotANumber", [](engine::PreferenceStore& s) { s.SetString(kRewardKey, "soon"); },
     Warning("Removed the unreadable stored time under " + kRewardKey + ": \"soon\" is not a decimal 64-bit integer"),
     RewardClaimableAndKeyGone},
    {"RewardTimeOfNoKnownKind", [](engine::PreferenceStore& s) { s.SetString(kRewardKey, "-1"); },
     Warning("Removed the unreadable stored time under " + kRewardKey + ": -1 carries no known kind"),
     RewardClaimableAndKeyGone},
    {"RewardTimeBeyondTheDateRange", [](engine::PreferenceStore& s) { s.SetString(kRewardKey, "4611686018427387903"); },
     Warning("Removed the unreadable stored time under " + kRewardKey +
             ": 4611686018427387903 decodes outside the valid date range"),
     RewardClaimableAndKeyGone},
    {"CharacterPastTheList", [](engine::PreferenceStore& s) { s.SetInt(CharacterManager::CURRENT_CHARACTER_KEY, 99); },
     CharacterWarning(99, true),
     [](GameSession& game) {
       // The replacement is written back to the store as well; the default of -1 would show up if
       // the key were absent.
       EXPECT_EQ(static_cast<int>(game.config.characters.list.size()) - 1,
                 game.engine.Prefs().GetInt(CharacterManager::CURRENT_CHARACTER_KEY, -1));
     }},
    {"CharacterBelowTheList",
     [](engine::PreferenceStore& s) { s.SetInt(CharacterManager::CURRENT_CHARACTER_KEY, INT_MIN); },
     CharacterWarning(INT_MIN, false),
     [](GameSession& game) { EXPECT_EQ(0, game.engine.Prefs().GetInt(CharacterManager::CURRENT_CHARACTER_KEY, -1)); }},
    // A balance below zero is the store's to keep: spending checks the balance, collecting adds to it.
    {"NegativeCoins", [](engine::PreferenceStore& s) { s.SetInt(CoinManager::PPK_COINS, -50); }, None,
     [](GameSession& game) {
       // Without at least one coin collected, the next check would pass on a balance that was
       // merely left alone.
       EXPECT_GT(Collected(game), 0);
       EXPECT_EQ(-50 + Collected(game), game.Coins().Coins());
     }},
    {"CoinsAtTheLargestBalance", [](engine::PreferenceStore& s) { s.SetInt(CoinManager::PPK_COINS, INT_MAX); }, None,
     [](GameSession& game) {
       EXPECT_FALSE(game.coinBalances.empty());
       // The balance stays at the top although coins were added; a plain addition would overflow
       // the int.
       EXPECT_EQ(INT_MAX, game.Coins().Coins());
     }},
    {"NegativeBest", [](engine::PreferenceStore& s) { s.SetInt(ScoreManager::HIGHSCORE, -3); }, None,
     [](GameSession& game) {
       // A best of -3 must give way to the run's score both in memory and in the store.
       EXPECT_EQ(kBoards, game.Score().HighScore());
       EXPECT_EQ(kBoards, game.engine.Prefs().GetInt(ScoreManager::HIGHSCORE, 0));
     }},
    {"BestAtTheLargestScore", [](engine::PreferenceStore& s) { s.SetInt(ScoreManager::HIGHSCORE, INT_MAX); }, None,
     [](GameSession& game) {
       EXPECT_EQ(INT_MAX, game.Score().HighScore());
       // No score can exceed INT_MAX, so the run must not count as a record.
       EXPECT_FALSE(game.Score().HasNewHighScore());
     }},
    // Values of another type read as absent.
    {"TextWhereNumbersBelong",
     [](engine::PreferenceStore& s) {
       // Text that looks like a number is the telling case: were it converted, the best would stay
       // at 12, above the two boards cleared.
       s.SetString(ScoreManager::HIGHSCORE, "12");
       s.SetString(CoinManager::PPK_COINS, "many");
       s.SetString(CharacterManager::CURRENT_CHARACTER_KEY, "1");
     },
     None,
     [](GameSession& game) {
       EXPECT_EQ(kBoards, game.Score().HighScore());
       EXPECT_EQ(game.config.progress.initialCoins + Collected(game), game.Coins().Coins());
     }},
    {"NumberWhereTheRewardTimeBelongs", [](engine::PreferenceStore& s) { s.SetInt(kRewardKey, 5); }, None,
     [](GameSession&) { EXPECT_TRUE(DailyRewardController::Instance()->CanRewardNow()); }},
};

class StoredValues : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredValues, AreReportedOrTakenAsTheRulesTakeThemAndTheGamePlaysOn) {
  const StoredCase& c = GetParam();
  // Filled before it is moved into the session, since the pointer is empty afterwards and the
  // values must be there when the game starts.
  auto prefs = std::make_unique<engine::MemoryPreferenceStore>();
  c.stored(*prefs);
  // Created before the session so that lines logged during its construction are caught too, and
  // destroyed after it.
  engine::LogCapture log;
  GameSession game(std::move(prefs));
  // The coin rows need coins within a run of two boards; NegativeCoins and
  // CoinsAtTheLargestBalance fail if none is collected.
  game.config.misc.coinSpawnRate = 1;
  game.config.levels = {BoardLevel("A", 30, 2, 100)};
  game.Load();
  game.AddAutoplay();
  // Ends at the first moment the score reaches the target; the checks of an exact best score rely
  // on this.
  ASSERT_TRUE(game.RunUntil([&] { return game.Score().Score() >= kBoards; }, 120));
  std::vector<LogLine> warnings;
  for (const LogLine& line : log.Lines()) {
    // Dropping just the Info lines keeps errors in the comparison, so an unexpected error fails
    // the case as well.
    if (line.level != LogLevel::Info) warnings.push_back(line);
  }
  // Compares level, text, number and order, so a warning logged twice fails too.
  EXPECT_EQ(c.lines(game), warnings);
  c.check(game);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredValues, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

// A store file edited by hand: a best score beyond 32 bits is not cut to its low bits.
TEST(StoredValuesOnDisk, ABestBeyondThirtyTwoBitsIsReplacedAndTheNewBestStored) {
  // Declared first and so destroyed last, after the session and the stores that use a file inside
  // it.
  TempFolder folder;
  const auto path = folder / platform::sqlite::SqlitePreferenceStore::FileName;
  auto store = platform::sqlite::SqlitePreferenceStore::Open(path);
  // Creates the file, its table and the row through the store's own code. The UPDATE below changes
  // existing rows only and would report success even if it matched none.
  store->SetInt(ScoreManager::HIGHSCORE, 1);
  // Releases the store before a second connection edits the same file.
  store.reset();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    // The low 32 bits of 5000000000 are 705032704 (5000000000 - 4294967296), which is the best
    // score a plain cut would produce. The key is spelled out here and must match
    // ScoreManager::HIGHSCORE.
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, "UPDATE preferences SET value = 5000000000 WHERE key = 'HIGHSCORE'", nullptr,
                                      nullptr, nullptr));
    sqlite3_close(db);
  }
  engine::LogCapture log;
  GameSession game(platform::sqlite::SqlitePreferenceStore::Open(path));
  game.config.levels = {BoardLevel("A", 30, 2, 100)};
  game.Load();
  // Checked before play starts, because the first cleared board replaces the value.
  EXPECT_EQ(0, game.Score().HighScore());
  game.AddAutoplay();
  ASSERT_TRUE(game.RunUntil([&] { return game.Score().Score() >= 1; }, 60));
  EXPECT_EQ(1, game.Score().HighScore());
  EXPECT_EQ(1, log.Count(LogLevel::Warning,
                         "The stored value 5000000000 under HIGHSCORE is beyond the 32-bit range; 0 is used instead"));
  // Pushes the new best out to the file, as the next line reads it through a separate store while
  // the game still holds its own.
  game.engine.Prefs().Flush();
  EXPECT_EQ(1, platform::sqlite::SqlitePreferenceStore::Open(path)->GetInt(ScoreManager::HIGHSCORE, -1));
}

}  // namespace
}  // namespace Marrowen::e2e
