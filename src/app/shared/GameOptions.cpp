/*
 * Turns the command line into GameOptions with CLI11 and picks the player's data folder when none
 * is named. Some options are bound straight to the struct, while those that need to be told apart
 * from "not given", or converted, go through locals and are copied after a successful parse. The
 * parser keeps references to these locals, so they have to live until app.parse returns.
 */
#include "GameOptions.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "app/WholeNumberOption.hpp"

namespace Marrowen {

std::filesystem::path DefaultDataDir() {
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "orbul";
  // An empty HOME counts as unset; otherwise the path would be relative, starting at .local.
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "orbul";
  }
  // Without HOME: .orbul in the working folder.
  std::error_code ec;
  // The error_code form does not throw on a failed lookup, so the message below can point to
  // --data-dir.
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec) {
    throw std::runtime_error("no data folder: HOME is not set and the working folder is gone (" + ec.message() +
                             "); name one with --data-dir");
  }
  return here / ".orbul";
}

std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& options) {
  CLI::App app{"Orbul: tap a side, slide its tiles in, fill the grid before the time runs out."};
  std::string dataDir;
  std::string autoplay;
  std::uint32_t seed = 0;
  int quitAfter = 0;
  app.add_flag("--headless", options.headless, "Run without a window, at a fixed frame step");
  auto* seedOption = app.add_option("--seed", seed, "Seed of the shared random generator")
                         ->check(WholeNumberFrom<std::uint32_t>(0, std::numeric_limits<std::uint32_t>::max()));
  // An empty folder name would quietly mean the default folder, which the player did not ask for.
  app.add_option("--data-dir", dataDir, "Folder of the player's progress (default $XDG_DATA_HOME/orbul)")
      ->check([](const std::string& value) -> std::string {
        // CLI11 takes an empty string from a check as acceptance and any other text as the error
        // to show.
        return value.empty() ? "must name a folder (leave the option out for the default folder)" : "";
      });
  auto* autoplayOption = app.add_option("--autoplay", autoplay, "Play by itself: solve or random")
                             ->check(CLI::IsMember({"solve", "random"}));
  auto* quitOption =
      app.add_option("--quit-after-boards", quitAfter, "Quit once this many boards have ended, cleared or failed")
          ->check(WholeNumberAtLeast(1));
  int quitAfterGames = 0;
  auto* quitGamesOption = app.add_option("--quit-after-games", quitAfterGames, "Quit once this many games have ended")
                              ->check(WholeNumberAtLeast(1));
  std::string window;
  std::string screenshot;
  app.add_option("--window", window, "Window size in screen points, WIDTHxHEIGHT (default 540x960)")
      ->check([](const std::string& value) -> std::string {
        int w = 0, h = 0;
        char x = 0;
        // All three conversions must succeed: "540x960" gives 540, 'x' and 960, while "540x" gives
        // only two and is refused. Both 160 and 16384 are themselves accepted.
        if (std::sscanf(value.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 160 || h < 160 ||
            w > 16384 || h > 16384) {
          return "must be WIDTHxHEIGHT, each from 160 to 16384, e.g. 540x960";
        }
        return "";
      });
  auto* screenshotOption =
      app.add_option("--screenshot", screenshot, "Write a frame as PNG to this file and quit (fixed frame steps)")
          ->check([](const std::string& value) -> std::string { return value.empty() ? "must name a file" : ""; });
  app.add_option("--after-frames", options.afterFrames, "The frame --screenshot writes (default 1)")
      ->check(WholeNumberFrom(1, 1000000));
  app.add_flag("--debug-ads", options.debugAds, "Show the banner advertisement's status line");
  app.add_flag("--verbose", options.verbose, "Show every log line on the terminal too (they always go to orbul.log)");
  std::string openPanel;
  auto* openPanelOption =
      app.add_option("--open-panel", openPanel,
                     "Open a panel once the scene is up: settings, store, reward (claims the daily gift), characters, "
                     "or share (at the next game-over screen)")
          ->check(CLI::IsMember({"settings", "store", "reward", "characters", "share"}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help through this exception as well; exit prints the help or the error and
    // returns the matching status, which is 0 for help.
    return app.exit(e);
  }
  // An option tests true when it was given on the command line, whatever its value, so --seed 0
  // sets a seed of 0 instead of leaving the field empty.
  if (*seedOption) options.seed = seed;
  if (*openPanelOption) options.openPanel = openPanel;
  if (*autoplayOption) options.autoplay = autoplay;
  if (*quitOption) options.quitAfterBoards = quitAfter;
  if (*quitGamesOption) options.quitAfterGames = quitAfterGames;
  // The check above has already vetted the text, so the separator is skipped unread: "800x600"
  // sets 800 and 600. Without --window the struct's default size stays.
  if (!window.empty()) std::sscanf(window.c_str(), "%d%*c%d", &options.windowWidth, &options.windowHeight);
  if (*screenshotOption) options.screenshot = std::filesystem::path(screenshot);
  // The default is looked up only after a successful parse and only when no folder was named, so
  // its exception cannot stop --help or a run with --data-dir. When thrown, it passes to the
  // caller, as it lies outside the try block.
  options.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  return std::nullopt;
}

}  // namespace Marrowen
