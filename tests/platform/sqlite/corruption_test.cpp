// A store file that is unreadable is moved aside, never lost, and the game goes on with defaults;
// a good store that is merely out of reach is never moved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <regex>
#include <string>

#include "StoreTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "platform/sqlite/SqlitePreferenceStore.hpp"

namespace platform::sqlite {
namespace {

using engine::LogLevel;
using store_test::RawDb;
using store_test::ReadFile;
using store_test::TempFolder;
using store_test::WriteFile;

// The optional trailing number allows for several files moved aside under the same timestamp,
// which has a resolution of one second.
const std::regex kAsideName(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z(-\d+)?)");

// A real store holding many keys, so that its table spans several pages.
void WriteGoodStore(const std::filesystem::path& path) {
  // The 400 values alone take 16000 bytes, which is more than three pages of 4096, as DamagePages
  // requires. The store is released on return, so callers can edit the file's bytes with no
  // connection open. The tests look for HIGHSCORE = 9 to tell whether the old values were kept,
  // carried over or left behind.
  auto store = SqlitePreferenceStore::Open(path);
  for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
  store->SetInt("HIGHSCORE", 9);
}

// Overwrites the bytes of every page but the first with a pattern.
void DamagePages(const std::filesystem::path& path) {
  std::string bytes = ReadFile(path);
  ASSERT_GT(bytes.size(), 3u * 4096u);
  // The first page stays intact, so the file still has a valid header and the damage shows only
  // when later pages are read. The cast keeps the low byte: index 4096 gives 0x5a and index 4097
  // gives 0x5a ^ 0x1f = 0x45, so neighbouring bytes differ.
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5a ^ (i * 31));
  WriteFile(path, bytes);
}

// Changes one byte of the closed file. The offsets used by the tests fall in SQLite's file header:
// 0 is its identifying text, 16 the high byte of the page size, 18 the write format and 19 the
// read format.
void SetHeaderByte(const std::filesystem::path& path, std::size_t offset, unsigned char value) {
  std::string bytes = ReadFile(path);
  ASSERT_GT(bytes.size(), offset);
  bytes[offset] = static_cast<char>(value);
  WriteFile(path, bytes);
}

// Renames a key inside the file's bytes, as a flipped bit would, leaving the rows out of key order.
void RenameKeyInPlace(const std::filesystem::path& path, const std::string& from, const std::string& to) {
  std::string bytes = ReadFile(path);
  const std::size_t at = bytes.find(from);
  ASSERT_NE(std::string::npos, at);
  // Both names must have the same length. A longer or shorter one would shift all the bytes after
  // it and damage far more than the order of the keys.
  bytes.replace(at, from.size(), to);
  WriteFile(path, bytes);
}

// The whole name has to match, so a log moved along with its store, whose name ends in "-wal", is
// not counted as a second file.
std::vector<std::string> AsideNames(const TempFolder& dir) {
  std::vector<std::string> names;
  for (const std::string& name : dir.Entries()) {
    if (std::regex_match(name, kAsideName)) names.push_back(name);
  }
  return names;
}

// Each row builds a different broken file, then goes through the same steps: open it, find the old
// bytes under the aside name, compare the single warning, and check that the replacement store
// keeps values across a reopening.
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
         // The table has the expected name but no value column, so this is a sound database that
         // the store still cannot use. The temporary connection closes at the end of the
         // statement, before the store opens the file.
         RawDb(path).Exec("CREATE TABLE preferences (a, b); INSERT INTO preferences VALUES (1, 2)");
       },
       "no such column: value", false},
      {"a short text file", [](const auto& path) { WriteFile(path, "HIGHSCORE=9\n"); }, "", false},
      {"rows out of key order",
       [](const auto& path) {
         {
           // The inner scope closes the store before the bytes are edited. While it is open,
           // recent writes may be only in the write-ahead log, and the search for c_key in the
           // main file could then fail.
           auto store = SqlitePreferenceStore::Open(path);
           store->SetInt("HIGHSCORE", 9);
           store->SetInt("b_key", 1);
           store->SetInt("c_key", 2);
         }
         RenameKeyInPlace(path, "c_key", "a_key");  // now after b_key, though it sorts before it
       },
       "integrity check failed: row not in PRIMARY KEY order for preferences", false},
      {"truncated to half",
       [](const auto& path) {
         WriteGoodStore(path);
         // The file is longer than three pages, so its half still contains the whole first page:
         // the header is valid but speaks of pages that are gone.
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
       },
       "", false},
      {"truncated inside the header",
       [](const auto& path) {
         WriteGoodStore(path);
         // SQLite's header takes 100 bytes, so 60 bytes cut it off partway.
         std::filesystem::resize_file(path, 60);
       },
       "", false},
      {"header text flipped",
       [](const auto& path) {
         WriteGoodStore(path);
         SetHeaderByte(path, 0, 'X');
       },
       "file is not a database", false},
      {"page size not a power of two",
       [](const auto& path) {
         WriteGoodStore(path);
         // The page size is stored high byte first. 4096 is 0x1000, and with 0x03 as its high byte
         // it becomes 0x0300, or 768, which is not a power of two.
         SetHeaderByte(path, 16, 0x03);
       },
       "file is not a database", false},
      {"read format of a later version",
       [](const auto& path) {
         WriteGoodStore(path);
         // A read format that is too new makes SQLite refuse the file altogether, so no values can
         // be rescued. With only the write format raised, the file can still be read and its
         // values are carried over, as a later test shows.
         SetHeaderByte(path, 19, 3);
       },
       "file is not a database", false},
      {"not a database, with a log",
       [](const auto& path) {
         WriteFile(path, std::string(4096, 'x'));
         std::filesystem::path log = path;
         log += "-wal";
         WriteFile(log, std::string(100, 'w'));
       },
       "file is not a database", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const auto path = dir / "prefs.sqlite3";
    c.prepare(path);
    // The bytes must be read before Open, because afterwards this path belongs to the fresh store.
    const std::string original = ReadFile(path);

    engine::LogCapture log;
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store->IsPersistent());
    // Several rows had a HIGHSCORE in the old file, so its absence shows that the new store took
    // nothing from the unreadable one.
    EXPECT_FALSE(store->HasKey("HIGHSCORE"));
    EXPECT_TRUE(store->CheckIntegrity());

    const std::vector<std::string> aside = AsideNames(dir);
    ASSERT_EQ(1u, aside.size());
    const auto asidePath = dir / aside[0];
    EXPECT_TRUE(original == ReadFile(asidePath)) << "the file aside differs";  // nothing of the old file is lost
    std::filesystem::path asideLog = asidePath;
    asideLog += "-wal";
    // The log must follow its database under the matching name. Left at the old path, it would lie
    // beside the fresh store as if it were that store's log. Rows without a log must not gain one.
    EXPECT_EQ(c.withLog, std::filesystem::exists(asideLog));
    if (c.withLog) {
      EXPECT_EQ(std::string(100, 'w'), ReadFile(asideLog));
    }

    ASSERT_EQ(1u, log.Lines().size());
    const engine::LogLine& line = log.Lines()[0];
    EXPECT_EQ(LogLevel::Warning, line.level);
    const std::string start = "Preference store " + path.string() + " is unreadable (";
    const std::string end = "); moved it to " + asidePath.string() + " and starting with defaults";
    // Where the reason depends on what SQLite happens to find first, only the text around it is
    // compared, so the wording in the brackets is free.
    if (!c.reason.empty()) {
      EXPECT_EQ(start + c.reason + end, line.text);
    } else {
      EXPECT_EQ(start, line.text.substr(0, start.size()));
      // The sizes are unsigned, so a line shorter than the expected ending would make the
      // subtraction below wrap round to a huge position.
      ASSERT_GT(line.text.size(), end.size());
      EXPECT_EQ(end, line.text.substr(line.text.size() - end.size()));
    }

    // The fresh store is a good one: its values last, and opening it again warns of nothing.
    store->SetInt("HIGHSCORE", 3);
    // Closing the store first makes the next Open read the value back from the file, and clearing
    // the log leaves only what that second Open reports.
    store.reset();
    log.Clear();
    store = SqlitePreferenceStore::Open(path);
    EXPECT_EQ(3, store->GetInt("HIGHSCORE"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(1u, AsideNames(dir).size());
  }
}

TEST(SqliteStoreRecovery, EachUnreadableFileGetsItsOwnNameAside) {
  TempFolder dir;
  const auto path = dir / "prefs.sqlite3";
  engine::LogCapture log;
  for (const char* bytes : {"first garbage", "second garbage", "third garbage"}) {
    // Each round overwrites the fresh store left by the round before, which was closed when the
    // loop body ended. The three rounds can easily fall within one second, so a timestamp alone
    // would not keep the names apart.
    WriteFile(path, std::string(bytes) + std::string(4096, '#'));
    auto store = SqlitePreferenceStore::Open(path);
    EXPECT_TRUE(store->IsPersistent());
  }
  const std::vector<std::string> aside = AsideNames(dir);
  ASSERT_EQ(3u, aside.size());
  std::vector<std::string> contents;
  // Six characters are enough to tell the files apart, the space included for "first " and "third
  // ". Sorting makes the comparison independent of the order in which the names are listed.
  for (const auto& name : aside) contents.push_back(ReadFile(dir / name).substr(0, 6));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ((std::vector<std::string>{"first ", "second", "third "}), contents);
  EXPECT_EQ(3u, log.Lines().size());
}

TEST(SqliteStoreRecovery, AGoodStoreThatIsLockedIsLeftAloneAndTheRunKeepsToMemory) {
  TempFolder dir;
  const auto path = dir / "prefs.sqlite3";
  WriteGoodStore(path);
  {
    // Another process holds the file exclusively.
    RawDb other(path);
    // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read, so the exclusive
    // locking mode is needed to shut them out. The UPDATE writes the value back unchanged, which
    // leaves HIGHSCORE at 9 after the commit.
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
    // In exclusive locking mode a commit does not give up the file locks; they go when the
    // connection closes at the end of this scope. The reopening below therefore has to stay
    // outside it.
    ASSERT_EQ(SQLITE_OK, other.Exec("COMMIT"));
  }
  engine::LogCapture log;
  auto store = SqlitePreferenceStore::Open(path);
  EXPECT_TRUE(store->IsPersistent());
  // The 1 set during the locked run stayed in memory and never reached the file.
  EXPECT_EQ(9, store->GetInt("HIGHSCORE"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SqliteStoreRecovery, APathThatCannotHoldAFileIsLeftAlone) {
  TempFolder dir;
  const auto path = dir / "prefs.sqlite3";
  // A directory stands where the file should be. That counts as out of reach, not as unreadable,
  // so it must be neither renamed nor emptied, and the file inside it serves as proof.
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

TEST(SqliteStoreRecovery, AnEmptyFileIsAFreshStore) {
  TempFolder dir;
  const auto path = dir / "prefs.sqlite3";
  // SQLite takes a file of zero bytes for a new database, so this is neither damage nor a reason
  // to warn, and nothing is moved aside.
  WriteFile(path, "");
  engine::LogCapture log;
  auto store = SqlitePreferenceStore::Open(path);
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_FALSE(store->HasKey("HIGHSCORE"));
  store->SetInt("HIGHSCORE", 4);
  store.reset();
  store = SqlitePreferenceStore::Open(path);
  EXPECT_EQ(4, store->GetInt("HIGHSCORE"));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(AsideNames(dir).empty());
}

// SQLite reads a file whose write format (header byte 18) is later than its own but refuses every write
// to it: the values go into a fresh store, the file is kept aside, and the run writes as usual.
TEST(SqliteStoreRecovery, AStoreOfALaterWriteFormatIsCarriedOverIntoAFreshOne) {
  // The highest format SQLite writes is 2, so 3 is the first value beyond it and 200 one far
  // beyond.
  for (const unsigned char format : {3, 200}) {
    SCOPED_TRACE(static_cast<int>(format));
    TempFolder dir;
    const auto path = dir / "prefs.sqlite3";
    WriteGoodStore(path);
    // The quotes store this number as text, and it must still be text after the values are carried
    // over, since GetString gives its default for an integer. The raw connection is closed again
    // before the header byte is changed.
    RawDb(path).Exec("INSERT INTO preferences VALUES ('ORBUL_NEXT_DAILY_REWARD_TIME', '-8584975252854775808')");
    SetHeaderByte(path, 18, format);
    const std::string original = ReadFile(path);

    engine::LogCapture log;
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store->IsPersistent());
    const std::vector<std::string> aside = AsideNames(dir);
    ASSERT_EQ(1u, aside.size());
    EXPECT_TRUE(original == ReadFile(dir / aside[0])) << "the file aside differs";
    EXPECT_EQ(
        (std::vector<engine::LogLine>{
            {LogLevel::Warning, "Preference store " + path.string() +
                                    " is of a newer file format that this game cannot write; moved it to " +
                                    (dir / aside[0]).string() + " and carried its values over into a fresh store"}}),
        log.Lines());
    EXPECT_EQ(9, store->GetInt("HIGHSCORE"));
    EXPECT_EQ(std::string(40, 'v'), store->GetString("key399"));
    EXPECT_EQ("-8584975252854775808", store->GetString("ORBUL_NEXT_DAILY_REWARD_TIME"));
    EXPECT_EQ(0, store->GetInt("key0", 0)) << "a text value keeps its type";

    // A value set during the run reads back, and lasts.
    store->SetInt("HIGHSCORE", 10);
    store->SetInt("ORBUL_COINS", 35);
    EXPECT_EQ(10, store->GetInt("HIGHSCORE"));
    store.reset();
    log.Clear();
    store = SqlitePreferenceStore::Open(path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(10, store->GetInt("HIGHSCORE"));
    EXPECT_EQ(35, store->GetInt("ORBUL_COINS"));
    // The 403 rows are the 400 numbered keys, HIGHSCORE, the reward time and the newly added
    // ORBUL_COINS. Setting HIGHSCORE to 10 replaced its row and added none.
    EXPECT_EQ("403", RawDb(path).Query("SELECT count(*) FROM preferences"));
    EXPECT_TRUE(log.Lines().empty());
    // The fresh file has format 2, the one used with a write-ahead log, so the later format was
    // not copied along with the values. The cast matters because char may be signed.
    EXPECT_EQ(2, static_cast<unsigned char>(ReadFile(path).at(18)));
  }
}

// A sound store that this run cannot use is never moved: the run keeps its values in memory, starting from
// the file's values where it can read them, and the file is as it was afterwards.
TEST(SqliteStoreRecovery, AStoreOutOfReachIsLeftAloneAndTheRunKeepsToMemory) {
  struct Case {
    const char* what;
    bool needsNonRoot;  // permissions bind every user but root
    std::function<void(const std::filesystem::path&)> prepare;
    // Puts the file back within reach, so that the test can read its bytes and open it normally
    // once the run in memory is over.
    std::function<void(const std::filesystem::path&)> undo;
    std::string reason;
    int highScoreInMemory;  // the file's value when it can be read, else the default 0
  };
  const std::string memory = "; keeping preferences in memory for this run";
  // The connection lives outside the rows because the lock taken by one row's prepare must last
  // until its undo. Both lambdas reach it by reference.
  std::optional<RawDb> holder;
  const Case cases[] = {
      {"locked by another connection", false,
       [&](const auto& path) {
         holder.emplace(path);
         ASSERT_EQ(SQLITE_OK, holder->Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                           "UPDATE preferences SET value = value WHERE key = 'HIGHSCORE'"));
       },
       [&](const auto&) {
         // The commit ends the transaction, but only closing the connection releases a lock held
         // in exclusive locking mode, so both steps are needed before the file can be opened
         // again.
         ASSERT_EQ(SQLITE_OK, holder->Exec("COMMIT"));
         holder.reset();
       },
       " cannot be opened (database is locked)" + memory, 0},
      {"no permission at all", true,
       [](const auto& path) { std::filesystem::permissions(path, std::filesystem::perms::none); },
       [](const auto& path) {
         std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
       },
       " cannot be opened (unable to open database file)" + memory, 0},
      {"read permission only", true,
       [](const auto& path) { std::filesystem::permissions(path, std::filesystem::perms::owner_read); },
       [](const auto& path) {
         std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
       },
       " cannot be written (attempt to write a readonly database)" + memory + ", starting from its values", 9},
  };
  // As root, every row runs again as an unprivileged user, where permissions bind.
  if (const std::optional<int> status = store_test::RerunUnprivileged()) {
    EXPECT_EQ(0, *status) << "the rows run as an unprivileged user failed";
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsNonRoot && geteuid() == 0) continue;  // run by the unprivileged run above
    TempFolder dir;
    const auto path = dir / "prefs.sqlite3";
    WriteGoodStore(path);
    // Read before prepare, which may take away the permission or lock the file.
    const std::string original = ReadFile(path);
    c.prepare(path);
    {
      engine::LogCapture log;
      auto store = SqlitePreferenceStore::Open(path);
      EXPECT_FALSE(store->IsPersistent());
      EXPECT_EQ((std::vector<engine::LogLine>{{LogLevel::Warning, "Preference store " + path.string() + c.reason}}),
                log.Lines());
      EXPECT_EQ(c.highScoreInMemory, store->GetInt("HIGHSCORE"));
      store->SetInt("HIGHSCORE", 1);  // the run goes on in memory
      EXPECT_EQ(1, store->GetInt("HIGHSCORE"));
      // Flushing a store that keeps to memory must not touch the file either; the comparison of
      // bytes after undo would show it.
      store->Flush();
      EXPECT_TRUE(AsideNames(dir).empty());
    }
    c.undo(path);
    // Equal bytes are expected even in the locked row, because the holder's UPDATE wrote back the
    // value that was already there.
    EXPECT_TRUE(original == ReadFile(path)) << "the file changed";
    engine::LogCapture log;
    auto store = SqlitePreferenceStore::Open(path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(9, store->GetInt("HIGHSCORE"));
    EXPECT_TRUE(log.Lines().empty());
  }
}

}  // namespace
}  // namespace platform::sqlite
