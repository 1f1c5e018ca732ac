// The store's file at odd moments: a link in its place, the file replaced or removed during a run, the data
// folder's lock taken by another copy, a folder that cannot be written, writes refused by a full disk, and a
// takeover of a newer-format store killed at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "StoreTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "platform/sqlite/SqlitePreferenceStore.hpp"

namespace platform::sqlite {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using store_test::InChild;
using store_test::RawDb;
using store_test::ReadFile;
using store_test::TempFolder;
using store_test::WriteFile;
using Ownership = SqlitePreferenceStore::Ownership;

bool AnyLineHas(const engine::LogCapture& log, const std::string& part) {
  for (const engine::LogLine& line : log.Lines()) {
    if (line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

void WriteStore(const fs::path& path, int best, int coins) {
  auto store = SqlitePreferenceStore::Open(path);
  store->SetInt("HIGHSCORE", best);
  store->SetInt("ORBUL_COINS", coins);
}

TEST(SqliteStoreFiles, TheStoreIsNeverOpenedThroughALink) {
  TempFolder dir;
  fs::create_directories(dir / "data" / "game");
  fs::create_directories(dir / "elsewhere");
  const fs::path path = dir / "data" / "game" / "prefs.sqlite3";
  struct Case {
    const char* what;
    bool targetExists;
  };
  for (const Case c : {Case{"a dangling link", false}, Case{"a link to a store", true}}) {
    SCOPED_TRACE(c.what);
    const fs::path outside = dir / "elsewhere" / "new.sqlite3";
    if (c.targetExists) WriteStore(outside, 4, 1);
    const std::string before = c.targetExists ? ReadFile(outside) : "";
    fs::create_symlink("../../elsewhere/new.sqlite3", path);
    {
      engine::LogCapture log;
      auto store = SqlitePreferenceStore::Open(path);
      EXPECT_FALSE(store->IsPersistent());
      EXPECT_EQ(1u, log.Lines().size());
      store->SetInt("HIGHSCORE", 9);
      store->Flush();
    }
    EXPECT_EQ(c.targetExists, fs::exists(outside)) << "a file was made outside the data folder";
    if (c.targetExists) {
      EXPECT_TRUE(before == ReadFile(outside)) << "the file outside changed";
    }
    EXPECT_TRUE(fs::is_symlink(path));
    fs::remove(path);
    fs::remove(outside);
  }
}

TEST(SqliteStoreFiles, AFolderReachedThroughALinkStillHoldsTheStore) {
  TempFolder dir;
  fs::create_directories(dir / "real");
  fs::create_directory_symlink(dir / "real", dir / "linked");
  engine::LogCapture log;
  WriteStore(dir / "linked" / "prefs.sqlite3", 6, 2);
  auto store = SqlitePreferenceStore::Open(dir / "linked" / "prefs.sqlite3");
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(6, store->GetInt("HIGHSCORE"));
  EXPECT_TRUE(fs::exists(dir / "real" / "prefs.sqlite3"));
  EXPECT_TRUE(log.Lines().empty());
}

// What is found at the path at a flush after the open file was replaced or removed; the run's values go there,
// its best score only where it is the higher.
TEST(SqliteStoreFiles, AStoreReplacedOrRemovedDuringARunGetsTheRunsValuesAtTheNextFlush) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&, const fs::path&)> replace;
    int bestAfter;
  };
  const Case cases[] = {
      {"another store moved over it, with a higher best",
       [](const TempFolder& dir, const fs::path& path) {
         WriteStore(dir / "other.sqlite3", 8, 3);
         fs::rename(dir / "other.sqlite3", path);
       },
       8},
      {"another store moved over it, with a lower best",
       [](const TempFolder& dir, const fs::path& path) {
         WriteStore(dir / "other.sqlite3", 2, 3);
         fs::rename(dir / "other.sqlite3", path);
       },
       5},
      {"removed", [](const TempFolder&, const fs::path& path) { fs::remove(path); }, 5},
      {"replaced by a file that is no store",
       [](const TempFolder& dir, const fs::path& path) {
         WriteFile(dir / "junk", std::string(5000, 'j'));
         fs::rename(dir / "junk", path);
       },
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const fs::path path = dir / "prefs.sqlite3";
    auto store = SqlitePreferenceStore::Open(path);
    store->KeepHigher("HIGHSCORE");
    store->SetInt("HIGHSCORE", 5);
    store->Flush();
    c.replace(dir, path);
    store->SetInt("ORBUL_COINS", 20);
    engine::LogCapture log;
    store->Flush();
    EXPECT_TRUE(AnyLineHas(log, "was replaced or removed during the run; wrote this run's values"));
    EXPECT_EQ("20", RawDb(path).Query("SELECT value FROM preferences WHERE key = 'ORBUL_COINS'"));
    EXPECT_EQ(std::to_string(c.bestAfter), RawDb(path).Query("SELECT value FROM preferences WHERE key = 'HIGHSCORE'"));
    // The run goes on with the store now at the path; the next flush finds nothing amiss.
    store->SetInt("ORBUL_COINS", 21);
    log.Clear();
    store->Flush();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(21, store->StoredInt("ORBUL_COINS"));
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ("", store->UnsavedReason());
  }
}

TEST(SqliteStoreFiles, WhenAnotherCopyHoldsTheFolderNothingMoreIsWrittenAndTheReasonIsKept) {
  TempFolder dir;
  const fs::path path = dir / "prefs.sqlite3";
  auto store = SqlitePreferenceStore::Open(path);
  Ownership answer = Ownership::Owned;
  store->SetOwnershipCheck([&] { return answer; });
  store->SetInt("ORBUL_COINS", 10);
  store->Flush();
  EXPECT_EQ("", store->UnsavedReason());

  answer = Ownership::Retaken;
  engine::LogCapture log;
  store->Flush();
  EXPECT_TRUE(AnyLineHas(log, "lock was removed during the run; took it again"));
  EXPECT_TRUE(store->IsPersistent());

  answer = Ownership::HeldElsewhere;
  store->SetInt("ORBUL_COINS", 11);  // before the flush finds out: written
  store->Flush();
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ("another copy of the game holds the data folder", store->UnsavedReason());
  RawDb(path).Exec("UPDATE preferences SET value = 99 WHERE key = 'ORBUL_COINS'");  // the other copy's write
  store->SetInt("ORBUL_COINS", 12);
  store->Flush();
  EXPECT_EQ(12, store->GetInt("ORBUL_COINS"));  // the run goes on in memory
  EXPECT_EQ("99", RawDb(path).Query("SELECT value FROM preferences WHERE key = 'ORBUL_COINS'"));
}

// A full disk, made with a file size limit: the writes fail, the reason is kept and what is read back is what
// the file holds.
TEST(SqliteStoreFiles, WritesRefusedByAFullDiskLeaveAReasonAndTheStoredValuesReadBack) {
  TempFolder dir;
  const fs::path path = dir / "prefs.sqlite3";
  WriteStore(path, 35, 100);
  const int status = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    auto store = SqlitePreferenceStore::Open(path);
    store->Flush();
    engine::LogCapture log;
    const rlimit limit{static_cast<rlim_t>(fs::file_size(path)), RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    for (int i = 0; i < 200; ++i) store->SetString("filler" + std::to_string(i), std::string(4000, 'f'));
    store->SetInt("HIGHSCORE", 60);
    store->SetInt("ORBUL_COINS", 160);
    store->Flush();
    if (store->UnsavedReason().rfind("a ", 0) != 0) return 11;
    if (store->StoredInt("HIGHSCORE") > 60 || store->StoredInt("ORBUL_COINS") > 160) return 12;
    // What the file holds, read afresh, whatever this connection has.
    RawDb raw(path);
    if (std::to_string(store->StoredInt("ORBUL_COINS")) !=
        raw.Query("SELECT value FROM preferences WHERE key = 'ORBUL_COINS'")) {
      return 13;
    }
    return 0;
  });
  EXPECT_EQ(0, status);
  auto store = SqlitePreferenceStore::Open(path);
  EXPECT_TRUE(store->CheckIntegrity());
  EXPECT_EQ("", store->UnsavedReason());
}

// A read-only folder: the real progress, what a killed run left in the write-ahead log included, and one line
// saying that it will not be saved.
TEST(SqliteStoreFiles, AReadOnlyFolderShowsTheStoredProgressIncludingTheLog) {
  struct Case {
    const char* what;
    bool killedRun;
    int best;
  };
  for (const Case c : {Case{"closed cleanly", false, 5}, Case{"a killed run's log", true, 7}}) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const fs::path path = dir / "prefs.sqlite3";
    WriteStore(path, 5, 10);
    if (c.killedRun) {
      ASSERT_EQ(0, InChild([&] {
                  auto store = SqlitePreferenceStore::Open(path);
                  store->SetInt("HIGHSCORE", 7);
                  _exit(0);  // the log is never folded into the file
                  return 0;
                }));
      ASSERT_TRUE(fs::exists(dir / "prefs.sqlite3-wal"));
    }
    const std::string before = ReadFile(path);
    const int status = InChild([&] {
      if (!store_test::MakeFolderReadOnly(dir.Path())) return 20;
      engine::LogCapture log;
      auto store = SqlitePreferenceStore::Open(path);
      if (store->IsPersistent()) return 21;
      if (store->GetInt("HIGHSCORE") != c.best) return 22;
      if (store->GetInt("ORBUL_COINS") != 10) return 23;
      if (log.Lines().size() != 1 || log.Lines()[0].text.find("keeping preferences in memory") == std::string::npos) {
        return 24;
      }
      if (store->UnsavedReason().empty()) return 25;
      store->SetInt("HIGHSCORE", 9);
      store->Flush();
      return 0;
    });
    EXPECT_EQ(0, status);
    EXPECT_TRUE(before == ReadFile(path)) << "the file changed";
  }
}

std::vector<std::string> Asides(const TempFolder& dir) {
  const std::regex aside(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
  std::vector<std::string> names;
  for (const std::string& name : dir.Entries()) {
    if (std::regex_match(name, aside)) names.push_back(name);
  }
  return names;
}

// A store of a later write format (header byte 18 above 2), holding 101 values.
void WriteNewerFormatStore(const fs::path& path) {
  {
    auto store = SqlitePreferenceStore::Open(path);
    for (int i = 0; i < 100; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
    store->SetInt("HIGHSCORE", 9);
  }
  std::string bytes = ReadFile(path);
  bytes[18] = 3;
  WriteFile(path, bytes);
}

// A child process that opens (and so takes over) the store at `path` and exits.
pid_t StartTakeover(const fs::path& path) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    engine::Log::SetSink([](LogLevel, const std::string&) {});
    auto store = SqlitePreferenceStore::Open(path);
    _exit(store->IsPersistent() ? 0 : 3);
  }
  return pid;
}

// Killed at random moments while it takes a newer-format store over, the next start has every value. The
// moments spread over the time a whole takeover takes here (measured first), from the start of the process.
TEST(SqliteStoreFiles, ATakeoverKilledAtAnyMomentLosesNothing) {
  std::chrono::microseconds whole{0};
  {
    TempFolder dir;
    WriteNewerFormatStore(dir / "prefs.sqlite3");
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = StartTakeover(dir / "prefs.sqlite3");
    ASSERT_NE(-1, pid);
    int status = 0;
    waitpid(pid, &status, 0);
    whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::mt19937 random(20240101);
  constexpr int kRounds = 24;
  int killed = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    TempFolder dir;
    const fs::path path = dir / "prefs.sqlite3";
    WriteNewerFormatStore(path);
    const auto delay = std::chrono::microseconds(
        std::uniform_int_distribution<long long>(0, static_cast<long long>(whole.count()))(random));
    const pid_t pid = StartTakeover(path);
    ASSERT_NE(-1, pid);
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) ++killed;

    engine::LogCapture log;
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(9, store->GetInt("HIGHSCORE"));
    EXPECT_EQ(std::string(40, 'v'), store->GetString("key99"));
    EXPECT_EQ("101", RawDb(path).Query("SELECT count(*) FROM preferences"));
    EXPECT_GE(Asides(dir).size(), 1u);
    for (const std::string& name : dir.Entries()) EXPECT_EQ(std::string::npos, name.find(".new-")) << name;
  }
  std::printf("%d of %d takeovers killed within the %lld us a whole one takes\n", killed, kRounds,
              static_cast<long long>(whole.count()));
}

// A takeover by an earlier version of the game, cut short after it moved the old file aside: the fresh store
// takes the values it lacks from there, and says so.
TEST(SqliteStoreFiles, AFreshStoreTakesTheValuesItLacksFromANewerFormatStoreKeptAside) {
  TempFolder dir;
  const fs::path path = dir / "prefs.sqlite3";
  WriteNewerFormatStore(path);
  fs::rename(path, dir / "prefs.sqlite3.corrupt-20240101T000000Z");
  engine::LogCapture log;
  auto store = SqlitePreferenceStore::Open(path);
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_EQ(9, store->GetInt("HIGHSCORE"));
  EXPECT_EQ(std::string(40, 'v'), store->GetString("key0"));
  EXPECT_EQ((std::vector<engine::LogLine>{
                {LogLevel::Warning, "Preference store " + path.string() + " lacked 101 values kept in " +
                                        (dir / "prefs.sqlite3.corrupt-20240101T000000Z").string() +
                                        "; took them from there"}}),
            log.Lines());
  // Taken once: the next start finds nothing lacking.
  store.reset();
  log.Clear();
  store = SqlitePreferenceStore::Open(path);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace platform::sqlite
