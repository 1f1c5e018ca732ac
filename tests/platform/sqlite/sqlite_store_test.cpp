/*
 * Checks the preference store in normal use: values written through it are read back by the same
 * store, by a second one opened on the same path, or by a raw connection that bypasses it. Closing
 * and reopening is what separates values on disk from values merely remembered. The log is
 * captured alongside, since a failed write or an unusable value shows up as a warning while the
 * caller carries on with the old value or the default.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "StoreTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "platform/sqlite/SqlitePreferenceStore.hpp"

namespace platform::sqlite {
namespace {

using store_test::RawDb;
using store_test::TempFolder;

TEST(SqlitePreferenceStore, KeepsIntegersAndStringsByKeyAcrossReopening) {
  TempFolder dir;
  const auto path = dir / SqlitePreferenceStore::FileName;
  struct IntCase {
    std::string key;
    int value;
  };
  struct TextCase {
    std::string key;
    std::string value;
  };
  const IntCase ints[] = {{"HIGHSCORE", 17}, {"ORBUL_COINS", -40}, {"min", INT_MIN}, {"max", INT_MAX}, {"", 3}};
  // Keys and values that look like SQL must be stored as plain data. The strings with a NUL inside
  // need an explicit length, as the constructor would otherwise stop at the NUL: 7 is three
  // letters, the NUL and three more letters.
  const TextCase texts[] = {
      {"ORBUL_NEXT_DAILY_REWARD_TIME", "-8584975252854775808"},
      {"x'); DROP TABLE preferences; --", "'; DELETE FROM preferences; --"},
      {"empty", ""},
      {std::string("nul\0key", 7), std::string("a\0b", 3)},
      {"\xe5\xb0\x8f\xe7\x8c\xab", "\xe9\x87\x91\xe5\xb8\x81"},
  };
  {
    engine::LogCapture log;
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(path, store->Path());
    // The first round writes a different number under each key, so the second round has to replace
    // it: 17 goes in as -18 first. The complement works for INT_MIN too, where a change of sign
    // would overflow.
    for (const auto& c : ints) store->SetInt(c.key, ~c.value);
    for (const auto& c : ints) store->SetInt(c.key, c.value);  // overwrites
    for (const auto& c : texts) store->SetString(c.key, c.value);
    EXPECT_TRUE(log.Lines().empty());
  }
  // Written without a flush: the next run still sees every value.
  engine::LogCapture log;
  auto store = SqlitePreferenceStore::Open(path);
  for (const auto& c : ints) {
    EXPECT_TRUE(store->HasKey(c.key)) << c.key;
    // 99 is none of the stored values, so a value that was lost cannot pass for one that was read.
    EXPECT_EQ(c.value, store->GetInt(c.key, 99)) << c.key;
  }
  for (const auto& c : texts) {
    EXPECT_TRUE(store->HasKey(c.key)) << c.key;
    EXPECT_EQ(c.value, store->GetString(c.key, "default")) << c.key;
  }
  EXPECT_TRUE(log.Lines().empty());
  // Five integers and five texts make ten rows; the overwrites must not have added more.
  EXPECT_EQ(std::size(ints) + std::size(texts), std::stoul(RawDb(path).Query("SELECT count(*) FROM preferences")));
}

TEST(SqlitePreferenceStore, MissingKeysAndOtherTypesReadAsTheDefault) {
  TempFolder dir;
  auto store = SqlitePreferenceStore::Open(dir / "prefs.sqlite3");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(7, store->GetInt("a", 7));
  EXPECT_EQ("d", store->GetString("a", "d"));
  store->SetString("a", "12");
  // The text "12" is not converted to a number. The type belongs to the stored value, so the
  // SetInt that follows replaces the type as well, and GetString then falls back to its default.
  EXPECT_EQ(7, store->GetInt("a", 7));
  store->SetInt("a", 12);
  EXPECT_EQ("d", store->GetString("a", "d"));
  EXPECT_EQ(12, store->GetInt("a", 7));
  store->DeleteKey("a");
  store->DeleteKey("never there");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(7, store->GetInt("a", 7));
}

TEST(SqlitePreferenceStore, AnIntegerBeyondThirtyTwoBitsReadsAsTheDefaultWithOneWarning) {
  TempFolder dir;
  const auto path = dir / SqlitePreferenceStore::FileName;
  // Opening and closing the store once creates the table. The rows are then inserted directly,
  // because SetInt takes an int and cannot carry numbers this large.
  SqlitePreferenceStore::Open(path).reset();
  ASSERT_EQ(SQLITE_OK, RawDb(path).Exec("INSERT INTO preferences VALUES ('HIGHSCORE', 5000000000), "
                                        "('ORBUL_COINS', -2147483649), ('max', 2147483647), ('min', -2147483648)"));
  engine::LogCapture log;
  auto store = SqlitePreferenceStore::Open(path);
  // Three reads of each key must leave one warning per key, not three. The limits themselves,
  // 2147483647 and -2147483648, are still valid, while -2147483649 is just one too low.
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(0, store->GetInt("HIGHSCORE", 0));
    EXPECT_EQ(25, store->GetInt("ORBUL_COINS", 25));
  }
  EXPECT_EQ(INT_MAX, store->GetInt("max", 0));
  EXPECT_EQ(INT_MIN, store->GetInt("min", 0));
  EXPECT_EQ(log.Lines(),
            (std::vector<engine::LogLine>{
                {engine::LogLevel::Warning,
                 "The stored value 5000000000 under HIGHSCORE is beyond the 32-bit range; 0 is used instead"},
                {engine::LogLevel::Warning,
                 "The stored value -2147483649 under ORBUL_COINS is beyond the 32-bit range; 25 is used instead"}}));
  store->SetInt("HIGHSCORE", 7);  // a value of the game's own replaces it
  EXPECT_EQ(7, store->GetInt("HIGHSCORE", 0));
}

TEST(SqlitePreferenceStore, FlushPutsEveryWriteIntoTheDatabaseFileItself) {
  TempFolder dir;
  const auto path = dir / "prefs.sqlite3";
  auto store = SqlitePreferenceStore::Open(path);
  store->SetInt("flushed", 1);
  store->Flush();
  store->SetInt("pending", 2);
  // A copy of the database file alone, without its log, holds what was flushed and nothing later.
  TempFolder copyDir;
  // The store stays open during the copy, because closing it could move the pending write from the
  // log into the main file.
  std::filesystem::copy_file(path, copyDir / "prefs.sqlite3");
  auto copy = SqlitePreferenceStore::Open(copyDir / "prefs.sqlite3");
  EXPECT_EQ(1, copy->GetInt("flushed", 0));
  EXPECT_FALSE(copy->HasKey("pending"));
  EXPECT_TRUE(store->CheckIntegrity());
}

TEST(SqlitePreferenceStore, CreatesItsFolderAndCanLiveInMemory) {
  TempFolder dir;
  const auto path = dir / "data" / "orbul" / "prefs.sqlite3";
  {
    auto store = SqlitePreferenceStore::Open(path);
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("k", 5);
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  EXPECT_EQ("5", RawDb(path).Query("SELECT value FROM preferences WHERE key = 'k'"));

  auto memory = SqlitePreferenceStore::OpenInMemory();
  EXPECT_FALSE(memory->IsPersistent());
  EXPECT_TRUE(memory->Path().empty());
  memory->SetString("k", "v");
  memory->Flush();
  EXPECT_EQ("v", memory->GetString("k"));
  EXPECT_TRUE(memory->CheckIntegrity());
}

// Changes the working folder for one test.
class ScopedCwd {
 public:
  // The old folder is saved by the initializer, before the body changes to the new one.
  explicit ScopedCwd(const std::filesystem::path& dir) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~ScopedCwd() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST(SqlitePreferenceStore, AFileNameIsAlwaysAFileName) {
  TempFolder dir;
  // Declared after the temporary folder and so destroyed before it: the process has left the
  // folder by the time the folder's destructor runs.
  ScopedCwd cwd(dir.Path());
  // SQLite can read the first name as a database in memory and the second as a URI asking for one.
  // The store has to create ordinary files with exactly these names, and the reopening shows that
  // the value is in them.
  for (const char* name : {":memory:", "file:prefs.sqlite3?mode=memory"}) {
    {
      auto store = SqlitePreferenceStore::Open(name);
      EXPECT_TRUE(store->IsPersistent());
      store->SetInt("k", 1);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / name)) << name;
    EXPECT_EQ(1, SqlitePreferenceStore::Open(name)->GetInt("k")) << name;
  }
}

TEST(SqlitePreferenceStore, AWriteThatCannotBeMadeIsReported) {
  TempFolder dir;
  const auto path = dir / "prefs.sqlite3";
  auto store = SqlitePreferenceStore::Open(path);
  store->SetInt("coins", 1);
  RawDb other(path);
  // BEGIN IMMEDIATE blocks other writers but not readers, so below the write of 2 fails while
  // GetInt can still read the stored 1.
  ASSERT_EQ(SQLITE_OK, other.Exec("BEGIN IMMEDIATE"));  // another process holds the write lock
  {
    engine::LogCapture log;
    store->SetInt("coins", 2);
    EXPECT_EQ((std::vector<engine::LogLine>{
                  {engine::LogLevel::Warning, "Preference store could not write coins (database is locked)"}}),
              log.Lines());
    EXPECT_EQ(1, store->GetInt("coins"));
  }
  ASSERT_EQ(SQLITE_OK, other.Exec("COMMIT"));
  store->SetInt("coins", 3);
  EXPECT_EQ(3, store->GetInt("coins"));
}

}  // namespace
}  // namespace platform::sqlite
