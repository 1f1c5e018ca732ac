// A store file that is unreadable is moved aside, never lost, and the game goes on with defaults;
// a good store that is merely out of reach is never moved.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "StoreTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "platform/sqlite/SqlitePreferenceStore.hpp"

namespace platform {
namespace {

using engine::LogLevel;
using store_test::RawDb;
using store_test::ReadFile;
using store_test::TempDir;
using store_test::WriteFile;

// Eight digits, a T, six digits and a Z, then an optional dash and number. regex_match needs the
// whole name to fit, so a log moved along with its file, whose name ends in -wal, is not counted
// as a second file aside.
const std::regex kAsideName(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z(-\d+)?)");

// A real store holding many keys, so that its table spans several pages.
void WriteGoodStore(const std::filesystem::path& path) {
  auto store = SqlitePreferenceStore::Open(path);
  // The values alone take 400 * 40 = 16000 bytes, more than the 3 * 4096 = 12288 that DamagePages
  // asks for.
  for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
  store->SetInt("HIGHSCORE", 9);
}

// Overwrites the bytes of every page but the first with a pattern.
void DamagePages(const std::filesystem::path& path) {
  std::string bytes = ReadFile(path);
  // A failure here leaves only this helper; the calling test goes on with the undamaged file.
  ASSERT_GT(bytes.size(), 3u * 4096u);
  // Starting at 4096 spares the SQLite header in the first page, so the file still passes for a
  // database and the damage shows only in later pages. The cast keeps the low eight bits: byte
  // 4096 becomes 0x5a, byte 4097 becomes 0x5a ^ 0x1f = 0x45.
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5a ^ (i * 31));
  WriteFile(path, bytes);
}

std::vector<std::string> AsideNames(const TempDir& dir) {
  std::vector<std::string> names;
  for (const std::string& name : dir.Entries()) {
    if (std::regex_match(name, kAsideName)) names.push_back(name);
  }
  return names;
}

// Each case puts a different unreadable file in a folder of its own, opens the store on it, and
// checks three things: the old bytes lie unchanged under the new name, one warning tells of the
// move, and the replacement store works and persists.
TEST(SqliteStoreRecovery, AnUnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> prepare;
    std::string reason;  // the reason in the warning; empty: whatever SQLite says
    bool withLog;        // the file comes with a write-ahead log, which must go with it
  };
  const Case cases[] = {
      {"not a database", [](const auto& path) { WriteFile(path, std::string(4096, 'x')); }, "file is not a database",
       false},
      {"damaged pages",
       [](const auto& path) {
         WriteGoodStore(path);
         DamagePages(path);
       },
       "", false},
      {"another layout",
       [](const auto& path) {
         // A valid database whose table lacks the expected columns. The temporary connection
         // closes at the end of this statement, before the store opens the file.
         RawDb(path).Exec("CREATE TABLE preferences (a, b); INSERT INTO preferences VALUES (1, 2)");
       },
       "no such column: value", false},
      {"not a database, with a log",
       [](const auto& path) {
         WriteFile(path, std::string(4096, 'x'));
         std::filesystem::path log = path;
         // += appends to the file name itself, giving prefs.sqlite3-wal beside the database; the /
         // operator would name an entry below it.
         log += "-wal";
         WriteFile(log, std::string(100, 'w'));
       },
       "file is not a database", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    c.prepare(path);
    // Read before Open, which moves the file away and puts a fresh one at the same path.
    const std::string original = ReadFile(path);

    // Begins after prepare, which may itself open a store, so the single line expected below can
    // come only from the Open that follows.
    engine::LogCapture log;
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("HIGHSCORE"));
    EXPECT_TRUE(store->CheckIntegrity());

    const std::vector<std::string> aside = AsideNames(dir);
    ASSERT_EQ(1u, aside.size());
    const auto asidePath = dir / aside[0];
    // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of raw bytes.
    EXPECT_TRUE(original == ReadFile(asidePath)) << "the file aside differs";  // nothing of the old file is lost
    std::filesystem::path asideLog = asidePath;
    asideLog += "-wal";
    EXPECT_EQ(c.withLog, std::filesystem::exists(asideLog));
    if (c.withLog) {
      EXPECT_EQ(std::string(100, 'w'), ReadFile(asideLog));
    }

    ASSERT_EQ(1u, log.Lines().size());
    const engine::LogLine& line = log.Lines()[0];
    EXPECT_EQ(LogLevel::Warning, line.level);
    const std::string start = "Preference store " + path.string() + " is unreadable (";
    const std::string end = "); moved it to " + asidePath.string() + " and starting with defaults";
    if (!c.reason.empty()) {
      EXPECT_EQ(start + c.reason + end, line.text);
    } else {
      EXPECT_EQ(start, line.text.substr(0, start.size()));
      // On a line shorter than the ending, the unsigned subtraction below would wrap round and
      // substr would throw.
      ASSERT_GT(line.text.size(), end.size());
      EXPECT_EQ(end, line.text.substr(line.text.size() - end.size()));
    }

    // The fresh store is a good one: its values last, and opening it again warns of nothing.
    store->SetInt("HIGHSCORE", 3);
    // The first store is let go before the second opens, so the value 3 has to come from the file;
    // the log is emptied so that the earlier warning does not count against the reopening.
    store.reset();
    log.Clear();
    store = SqlitePreferenceStore::Open(path);
    EXPECT_EQ(3, store->GetInt("HIGHSCORE"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(1u, AsideNames(dir).size());
  }
}

// The three openings can fall within the same second, where the time in the name would not tell
// the files apart; three separate names are required all the same.
TEST(SqliteStoreRecovery, EachUnreadableFileGetsItsOwnNameAside) {
  TempDir dir;
  const auto path = dir / "prefs.sqlite3";
  engine::LogCapture log;
  for (const char* bytes : {"first garbage", "second garbage", "third garbage"}) {
    // Writing truncates, so from the second round on this replaces the fresh store that the round
    // before left at the same path.
    WriteFile(path, std::string(bytes) + std::string(4096, '#'));
    auto store = SqlitePreferenceStore::Open(path);
    EXPECT_TRUE(store->IsPersistent());
  }
  const std::vector<std::string> aside = AsideNames(dir);
  ASSERT_EQ(3u, aside.size());
  std::vector<std::string> contents;
  for (const auto& name : aside) contents.push_back(ReadFile(dir / name).substr(0, 6));
  // Sorted by content, because the order of the names aside need not be the order of writing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ((std::vector<std::string>{"first ", "second", "third "}), contents);
  EXPECT_EQ(3u, log.Lines().size());
}

TEST(SqliteStoreRecovery, AGoodStoreThatIsLockedIsLeftAloneAndTheRunKeepsToMemory) {
  TempDir dir;
  const auto path = dir / "prefs.sqlite3";
  WriteGoodStore(path);
  {
    // Another process holds the file exclusively.
    RawDb other(path);
    // The update leaves the value as it was; it is there to make the lock holder a writer with an
    // open transaction.
    ASSERT_EQ(SQLITE_OK, other.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                    "UPDATE preferences SET value = value WHERE key = 'HIGHSCORE'"));
    engine::LogCapture log;
    auto store = SqlitePreferenceStore::Open(path);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ((std::vector<engine::LogLine>{
                  {LogLevel::Warning, "Preference store " + path.string() +
                                          " cannot be opened (database is locked); keeping preferences in "
                                          "memory for this run"}}),
              log.Lines());
    store->SetInt("HIGHSCORE", 1);  // the run goes on in memory
    EXPECT_EQ(1, store->GetInt("HIGHSCORE"));
    EXPECT_TRUE(AsideNames(dir).empty());
    // In exclusive locking mode a commit does not release the file; closing the connection at the
    // end of this block does, which is why the second opening comes after it.
    ASSERT_EQ(SQLITE_OK, other.Exec("COMMIT"));
  }
  engine::LogCapture log;
  auto store = SqlitePreferenceStore::Open(path);
  EXPECT_TRUE(store->IsPersistent());
  // Still the 9 from WriteGoodStore: the 1 set during the locked run stayed in memory and was not
  // written back.
  EXPECT_EQ(9, store->GetInt("HIGHSCORE"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SqliteStoreRecovery, APathThatCannotHoldAFileIsLeftAlone) {
  TempDir dir;
  const auto path = dir / "prefs.sqlite3";
  // A folder at the store's own path cannot be opened as a database, yet it is no corrupt file
  // either. The entry inside shows afterwards that the folder was neither moved nor emptied.
  std::filesystem::create_directory(path);
  store_test::WriteFile(path / "keep", "data");
  engine::LogCapture log;
  auto store = SqlitePreferenceStore::Open(path);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ((std::vector<engine::LogLine>{{LogLevel::Warning, "Preference store " + path.string() +
                                                                  " cannot be opened (unable to open database file); "
                                                                  "keeping preferences in memory for this run"}}),
            log.Lines());
  EXPECT_EQ("data", ReadFile(path / "keep"));
  EXPECT_TRUE(AsideNames(dir).empty());
  store->SetString("k", "v");
  EXPECT_EQ("v", store->GetString("k"));
}

}  // namespace
}  // namespace platform
