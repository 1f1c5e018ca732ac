#pragma once
// The game's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Marrowen {

struct GameOptions {
  bool headless = false;
  std::optional<std::uint32_t> seed;
  std::filesystem::path dataDir;
  std::optional<std::string> autoplay;  // "solve" or "random"
  std::optional<int> quitAfterBoards;
  std::optional<int> quitAfterGames;
  int windowWidth = 540;  // screen points
  int windowHeight = 960;
  std::optional<std::filesystem::path> screenshot;  // write this frame as PNG and quit
  int afterFrames = 1;
  bool debugAds = false;                 // show the banner advertisement's status line
  bool verbose = false;                  // every log line on the terminal too
  std::optional<std::string> openPanel;  // a panel of the screens to open once the scene is up (pictures)
};

// Parses the arguments; on --help or an error prints to the console and returns the exit code to use.
std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& options);

// $XDG_DATA_HOME/orbul (an absolute XDG_DATA_HOME only), else $HOME/.local/share/orbul, else .orbul in the
// working folder. Throws std::runtime_error when none of them can be named (no HOME, the working folder gone).
std::filesystem::path DefaultDataDir();

}  // namespace Marrowen
