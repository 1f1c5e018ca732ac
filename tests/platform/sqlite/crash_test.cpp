// The store after the program dies: every value of the last flush is there and the file passes
// SQLite's full integrity check.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "StoreTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "platform/sqlite/SqlitePreferenceStore.hpp"

namespace platform::sqlite {
namespace {

using store_test::RawDb;
using store_test::TempFolder;

// Kills and reaps a child that is still running when the test ends early.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_;
};

void ExpectSound(const std::filesystem::path& path) { EXPECT_EQ("ok", RawDb(path).Query("PRAGMA integrity_check")); }

TEST(SqliteStoreCrash, ValuesSurviveAProgramThatEndsWithoutClosingTheStore) {
  TempFolder dir;
  const auto path = dir / "prefs.sqlite3";
  const pid_t pid = fork();
  ASSERT_NE(-1, pid);
  if (pid == 0) {
    auto store = SqlitePreferenceStore::Open(path);
    store->SetInt("HIGHSCORE", 12);
    store->SetString("ORBUL_NEXT_DAILY_REWARD_TIME", "-8584975252854775808");
    store->Flush();
    store->SetInt("ORBUL_COINS", 130);     // committed, not flushed
    _exit(store->IsPersistent() ? 0 : 3);  // no destructor runs: the connection is never closed
  }
  Child child(pid);
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(0, WEXITSTATUS(status));

  ExpectSound(path);
  engine::LogCapture log;
  auto store = SqlitePreferenceStore::Open(path);
  EXPECT_TRUE(store->CheckIntegrity());
  EXPECT_EQ(12, store->GetInt("HIGHSCORE"));
  EXPECT_EQ("-8584975252854775808", store->GetString("ORBUL_NEXT_DAILY_REWARD_TIME"));
  // Each write is its own transaction: a write that returned outlives the program even unflushed.
  EXPECT_EQ(130, store->GetInt("ORBUL_COINS"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SqliteStoreCrash, ValuesOfTheLastFlushSurviveAKillInTheMiddleOfWriting) {
  TempFolder dir;
  const auto path = dir / "prefs.sqlite3";
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  const pid_t pid = fork();
  ASSERT_NE(-1, pid);
  if (pid == 0) {
    close(fds[0]);
    auto store = SqlitePreferenceStore::Open(path);
    // Writes until killed; after each flush it tells the parent which count is flushed.
    for (int i = 1;; ++i) {
      store->SetInt("counter", i);
      store->SetString("text", std::to_string(i));
      if (i % 10 == 0) {
        store->Flush();
        if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
      }
    }
  }
  Child child(pid);
  close(fds[1]);
  int flushed = 0;
  while (flushed < 300) {
    int value = 0;
    ASSERT_EQ(static_cast<ssize_t>(sizeof value), read(fds[0], &value, sizeof value));
    flushed = value;
  }
  kill(child.Pid(), SIGKILL);
  const int status = child.Wait();
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(SIGKILL, WTERMSIG(status));

  ExpectSound(path);
  engine::LogCapture log;
  auto store = SqlitePreferenceStore::Open(path);
  EXPECT_TRUE(store->CheckIntegrity());
  const int counter = store->GetInt("counter");
  EXPECT_GE(counter, flushed);
  // "text" is written right after "counter", so it lags by at most one write.
  const std::string text = store->GetString("text");
  EXPECT_TRUE(text == std::to_string(counter) || text == std::to_string(counter - 1)) << text << " / " << counter;
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace platform::sqlite
