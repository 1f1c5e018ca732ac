// The data folder's lock checked during a run, the log file in the data folder, and which lines the
// terminal shows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DataFolderLock.hpp"
#include "LogFile.hpp"
#include "engine/core/Log.hpp"
#include "support/FileContents.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen {
namespace {

namespace fs = std::filesystem;
using Ownership = platform::sqlite::SqlitePreferenceStore::Ownership;

using test_support::ReadFile;
using test_support::TempFolder;

// A second DataFolderLock on the same folder plays the other copy of the game. Check does more
// than report: when the lock file is gone it takes the lock anew, so Retaken comes once and the
// next call says Owned.
TEST(DataFolderLock, ALockFileRemovedDuringTheRunIsTakenAgainUnlessAnotherCopyHoldsIt) {
  TempFolder folder;
  DataFolderLock lock(folder.Path());
  ASSERT_FALSE(lock.HeldElsewhere());
  ASSERT_EQ("", lock.Problem());
  EXPECT_EQ(Ownership::Owned, lock.Check());

  fs::remove(folder.Path() / ".lock");
  EXPECT_EQ(Ownership::Retaken, lock.Check());
  EXPECT_EQ(Ownership::Owned, lock.Check());
  EXPECT_TRUE(DataFolderLock(folder.Path()).HeldElsewhere()) << "the lock taken again holds";

  // Removed, and a second copy takes the new file's lock before the next check.
  fs::remove(folder.Path() / ".lock");
  {
    // The inner block sets how long the second copy lives: it must still hold the lock during the
    // Check inside, and its destructor must have run before the Check after the block.
    DataFolderLock second(folder.Path());
    ASSERT_FALSE(second.HeldElsewhere());
    EXPECT_EQ(Ownership::HeldElsewhere, lock.Check());
  }
  // Once it is gone, the file is free to take again.
  EXPECT_EQ(Ownership::Retaken, lock.Check());
}

TEST(LogFile, LinesAreAppendedAndTheFileTurnsOverAtItsLimitKeepingTwo) {
  TempFolder folder;
  const fs::path path = folder.Path() / LogFile::FileName;
  {
    // The block ends this LogFile before the sizes are read, and the one opened further down then
    // meets a file that already has lines.
    LogFile file(path, 100);
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(file.Write("[info] line " + std::to_string(i)));
  }
  EXPECT_TRUE(fs::exists(path));
  EXPECT_TRUE(fs::exists(folder.Path() / "orbul.log.1"));
  EXPECT_FALSE(fs::exists(folder.Path() / "orbul.log.2"));
  EXPECT_LE(fs::file_size(path), 100u);
  EXPECT_LE(fs::file_size(folder.Path() / "orbul.log.1"), 100u);
  const std::string last = ReadFile(path);
  EXPECT_NE(std::string::npos, last.find("[info] line 24\n"));
  // A later run appends.
  LogFile again(path, 100);
  ASSERT_TRUE(again.Write("[info] next run"));
  EXPECT_NE(std::string::npos, ReadFile(path).find("[info] next run\n"));
}

TEST(LogFile, ALinkInItsPlaceIsNeverWrittenThrough) {
  TempFolder folder;
  const fs::path outside = folder.Path() / "outside.txt";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // link points to it.
  std::ofstream(outside) << "kept";
  fs::create_symlink(outside, folder.Path() / LogFile::FileName);
  LogFile file(folder.Path() / LogFile::FileName);
  EXPECT_FALSE(file.Write("[info] a line"));
  EXPECT_EQ("kept", ReadFile(outside));
}

// What reaches the terminal (standard error, caught in a file) with a log file, without one, and verbose.
class TerminalLines {
 public:
  // The duplicate keeps the real standard error reachable while descriptor 2 points to the file.
  // Flushing first sends text still buffered to the terminal, not into the capture.
  TerminalLines() : saved_(dup(2)) {
    std::fflush(stderr);
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    close(fd);
  }
  ~TerminalLines() {
    Restore();
    std::remove(path_.c_str());
  }
  // Ends the capture before reading, so text written to standard error afterwards is not caught.
  std::string Text() {
    Restore();
    return ReadFile(path_);
  }

 private:
  void Restore() {
    // Text and the destructor both come here; -1 marks the descriptor as already given back, so
    // the second call does nothing.
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    saved_ = -1;
  }
  // The process id keeps test programs running side by side apart. Within one process the path is
  // the same for each object, so only one may live at a time.
  std::string path_ = (fs::temp_directory_path() / ("orbul-terminal-" + std::to_string(getpid()))).string();
  int saved_;
};

void WriteOneOfEach() {
  engine::Log::Info("an info");
  // The number goes through the format text, so the expected line is "[warning] 3".
  engine::Log::Warning("{0}", 3);
  engine::Log::PlayerWarning("progress will not be saved");
  engine::Log::Error("an error");
}

TEST(LogOutputs, TheTerminalShowsErrorsAndProgressWarningsWhileTheLogFileTakesEveryLine) {
  const std::string all = "[info] an info\n[warning] 3\n[warning] progress will not be saved\n[error] an error\n";
  struct Case {
    const char* what;
    bool file;
    bool fileWorks;
    bool verbose;
    std::string terminal;
  };
  // With a working file the plain warning stays off the terminal, while the player warning, tagged
  // the same, still shows. With a failing file the info line is the first one refused, so the
  // notice comes before "[warning] 3"; the info line itself is below the threshold and stays
  // hidden.
  const Case cases[] = {
      {"a log file", true, true, false, "[warning] progress will not be saved\n[error] an error\n"},
      {"a log file, verbose", true, true, true, all},
      {"a log file that cannot be written", true, false, false,
       "[warning] The log file cannot be written; warnings are shown here from now on\n[warning] 3\n[warning] "
       "progress will not be saved\n[error] an error\n"},
      {"no log file (warnings up)", false, false, false,
       "[warning] 3\n[warning] progress will not be saved\n[error] an error\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string filed;
    engine::Log::SetStderrThreshold(engine::LogLevel::Warning);
    if (c.file) {
      // The callback holds references to filed and c, so SetFile({}) has to drop it before this
      // round of the loop ends.
      engine::Log::SetFile([&](const std::string& line) {
        filed += line + "\n";
        return c.fileWorks;
      });
    }
    engine::Log::SetVerbose(c.verbose);
    TerminalLines terminal;
    WriteOneOfEach();
    const std::string shown = terminal.Text();
    // The log's settings are shared by the whole process, so they are put back before the checks
    // and do not leak into the next case or test.
    engine::Log::SetFile({});
    engine::Log::SetVerbose(false);
    engine::Log::SetStderrThreshold(engine::LogLevel::Info);
    EXPECT_EQ(c.terminal, shown);
    if (c.file && c.fileWorks) {
      EXPECT_EQ(all, filed);
    }
  }
}

}  // namespace
}  // namespace Marrowen
