// The game's start-up in odd environments, and what it shows on the terminal: the data folder without HOME
// or with a relative XDG_DATA_HOME, an error of the start-up as one line, the log in the data folder, progress
// that cannot be kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "ToolRun.hpp"
#include "support/FileContents.hpp"

namespace Marrowen::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kShortGame{"--headless", "--autoplay",          "random", "--seed",
                                          "7",          "--quit-after-boards", "30"};

using test_support::ReadFile;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs the game with `folder` as its working folder.
ToolRun RunFrom(const fs::path& folder, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment) {
  const fs::path back = fs::current_path();
  fs::current_path(folder);
  ToolRun run = RunTool(ORBUL_GAME_BINARY, arguments, &environment);
  fs::current_path(back);
  return run;
}

// Runs the game from a working folder that is removed before it starts.
ToolRun RunFromAGoneFolder(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  const fs::path back = fs::current_path();
  ToolRun run;
  {
    const ScratchFolder gone;
    fs::current_path(gone.Path());
    fs::remove(gone.Path());
    run = RunTool(ORBUL_GAME_BINARY, arguments, &environment);
    fs::current_path(back);
  }
  return run;
}

TEST(GameStartUp, WithoutHomeOrAWorkingFolderTheGameEndsWithOneLine) {
  const ToolRun run = RunFromAGoneFolder(kShortGame, {"PATH=/usr/bin:/bin"});
  EXPECT_EQ(1, run.exitCode);
  ASSERT_EQ(1u, Lines(run.err).size()) << run.err;
  EXPECT_EQ(0u, run.err.rfind("orbul: no data folder: HOME is not set and the working folder is gone (", 0)) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("name one with --data-dir")) << run.err;
  EXPECT_EQ("", run.out);
}

TEST(GameStartUp, TheDataFolderFollowsXdgDataHomeOnlyWhenItIsAbsoluteAndIsInTheWorkingFolderWithoutHome) {
  const ScratchFolder home;
  struct Case {
    const char* what;
    std::vector<std::string> environment;
    fs::path store;
  };
  const Case cases[] = {
      {"absolute",
       {"HOME=" + home.Path().string(), "XDG_DATA_HOME=" + (home.Path() / "xdg").string()},
       home.Path() / "xdg" / "orbul" / "prefs.sqlite3"},
      {"relative, ignored",
       {"HOME=" + home.Path().string(), "XDG_DATA_HOME=relative"},
       home.Path() / ".local" / "share" / "orbul" / "prefs.sqlite3"},
      {"no HOME", {"PATH=/usr/bin:/bin"}, home.Path() / ".orbul" / "prefs.sqlite3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun run = RunFrom(home.Path(), kShortGame, c.environment);
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_TRUE(fs::exists(c.store));
  }
  EXPECT_FALSE(fs::exists(home.Path() / "relative"));
}

// A store the run cannot keep (a link in its place, never followed): the terminal shows the warning about the
// progress and, at exit, that this run's progress could not all be saved; the summary still goes to the output.
TEST(GameStartUp, ARunWhoseProgressCannotBeKeptSaysSoOnTheTerminal) {
  const ScratchFolder folder;
  const fs::path store = folder.Path() / "prefs.sqlite3";
  fs::create_symlink("elsewhere.sqlite3", store);
  std::vector<std::string> arguments = kShortGame;
  arguments.insert(arguments.end(), {"--data-dir", folder.Path().string()});
  const ToolRun run = RunTool(ORBUL_GAME_BINARY, arguments);
  EXPECT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ(0u, run.out.rfind("boards dealt ", 0)) << run.out;
  const std::vector<std::string> lines = Lines(run.err);
  ASSERT_EQ(2u, lines.size()) << run.err;
  EXPECT_EQ(0u, lines[0].rfind("[warning] Preference store " + store.string() + " cannot be opened (", 0)) << lines[0];
  EXPECT_NE(std::string::npos, lines[0].find("; keeping preferences in memory for this run")) << lines[0];
  EXPECT_EQ("orbul: this run's progress could not all be saved: the store cannot be opened", lines[1]);
  EXPECT_TRUE(fs::is_symlink(store));
  EXPECT_FALSE(fs::exists(folder.Path() / "elsewhere.sqlite3")) << "the link was followed";
}

// The game's own lines go to orbul.log; the terminal stays quiet unless asked, or when that file cannot be
// written.
TEST(GameStartUp, LogLinesGoToTheLogFileAndTheTerminalOnlyWhenAsked) {
  const ScratchFolder folder;
  std::vector<std::string> quiet = kShortGame;
  quiet.insert(quiet.end(), {"--data-dir", folder.Path().string()});
  const ToolRun run = RunTool(ORBUL_GAME_BINARY, quiet);
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("", run.err);
  const std::vector<std::string> logged = Lines(ReadFile(folder.Path() / "orbul.log"));
  ASSERT_FALSE(logged.empty());
  for (const std::string& line : logged) EXPECT_EQ('[', line.front()) << line;

  const ScratchFolder other;
  std::vector<std::string> verbose = kShortGame;
  verbose.insert(verbose.end(), {"--data-dir", other.Path().string(), "--verbose"});
  const ToolRun told = RunTool(ORBUL_GAME_BINARY, verbose);
  ASSERT_EQ(0, told.exitCode) << told.err;
  EXPECT_EQ(Lines(ReadFile(other.Path() / "orbul.log")), Lines(told.err)) << "the same lines on the terminal";
  EXPECT_EQ(logged, Lines(told.err)) << "the same run from a fresh folder logs the same";

  // A log file that cannot be written (a folder in its place): every warning on the terminal.
  const ScratchFolder blocked;
  fs::create_directory(blocked.Path() / "orbul.log");
  std::vector<std::string> noFile = kShortGame;
  noFile.insert(noFile.end(), {"--data-dir", blocked.Path().string()});
  const ToolRun shown = RunTool(ORBUL_GAME_BINARY, noFile);
  ASSERT_EQ(0, shown.exitCode) << shown.err;
  const std::vector<std::string> lines = Lines(shown.err);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ("[warning] The log file cannot be written; warnings are shown here from now on", lines.front());
  std::vector<std::string> warnings;
  for (const std::string& line : logged) {
    if (line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0) warnings.push_back(line);
  }
  EXPECT_EQ(warnings, std::vector<std::string>(lines.begin() + 1, lines.end()));
}

// Without a sound card, the sound library's complaints go to the log file, not to the terminal.
TEST(GameStartUp, NoLinesFromTheSoundLibraryReachTheTerminal) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display to open a window on";
  const ScratchFolder folder;
  std::vector<std::string> environment{"PATH=/usr/bin:/bin", "HOME=" + folder.Path().string(),
                                       std::string("DISPLAY=") + display, "SDL_AUDIODRIVER=alsa",
                                       // The display's own libraries keep blocks to the end, as in every
                                       // windowed run under the sanitizers.
                                       "ASAN_OPTIONS=detect_leaks=0"};
  if (const char* authority = std::getenv("XAUTHORITY")) environment.push_back(std::string("XAUTHORITY=") + authority);
  const ToolRun run =
      RunTool(ORBUL_GAME_BINARY,
              {"--screenshot", (folder.Path() / "frame.png").string(), "--data-dir", (folder.Path() / "data").string()},
              &environment);
  EXPECT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("", run.err);
}

}  // namespace
}  // namespace Marrowen::testing
