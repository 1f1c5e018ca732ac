// The game. In a window by default; with --headless it runs at a fixed frame step without one (tests, long
// soak runs); --autoplay makes it play by itself through the same taps as a player.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "DataFolderLock.hpp"
#include "LogFile.hpp"
#include "StopSignals.hpp"
#include "app/shared/FrameLoopGuard.hpp"
#include "app/shared/GameOptions.hpp"
#include "app/shared/GameSetup.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/PngFile.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/progress/ScoreManager.hpp"
#include "game/texts/Language.hpp"
#include "platform/desktop/DesktopPlatform.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "platform/sqlite/SqlitePreferenceStore.hpp"

namespace {

using namespace Marrowen;

// The player's progress in DIR/prefs.sqlite3, the language from the environment. Each flush first checks
// that this run still holds the folder's lock.
GameDevice DesktopDevice(const GameOptions& options, DataFolderLock& lock) {
  std::error_code ignored;
  std::filesystem::create_directories(options.dataDir, ignored);
  GameDevice device;
  auto store = platform::sqlite::SqlitePreferenceStore::Open(options.dataDir /
                                                             platform::sqlite::SqlitePreferenceStore::FileName);
  store->KeepHigher(ScoreManager::HIGHSCORE);
  store->SetOwnershipCheck([&lock] { return lock.Check(); });
  device.prefs = std::move(store);
  device.locale = GameLanguage::DesktopLocale();
  device.dataDir = options.dataDir;
  return device;
}

int RunHeadless(const GameOptions& options, const StopSignals& signals, DataFolderLock& lock) {
  engine::Engine engine;
  platform::headless::HeadlessPlatform platform(engine, 1.0 / 30.0);
  GameSetup game(engine, options, DesktopDevice(options, lock));
  return RunGuardedFrameLoop(
      [&] {
        while (!engine.QuitRequested() && !game.Done() && !signals.Received()) platform.RunFrame();
        game.Finish();
        return signals.ExitStatus();
      },
      [&] { game.FlushProgress(); });
}

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// The reason is put in brackets when there is one. The joined string is a temporary, but it lives
// until the fprintf call has returned, so its pointer stays valid.
int NoDisplay(const std::string& why) {
  std::fprintf(stderr,
               "orbul: no display to open a window on%s%s; to play without one: scripts/play --headless "
               "--autoplay solve\n",
               why.empty() ? "" : " (", why.empty() ? "" : (why + ")").c_str());
  return 2;
}

int RunWindowed(const GameOptions& options, const StopSignals& signals, DataFolderLock& lock) {
  if (!HasDisplay()) return NoDisplay("");
  engine::Engine engine;
  platform::desktop::DesktopOptions desktop;
  desktop.window.width = options.windowWidth;
  desktop.window.height = options.windowHeight;
  if (options.screenshot) {
    // A picture is the same every time: fixed steps, whatever the machine's speed or focus.
    desktop.fixedStep = 1.0 / 60.0;
    desktop.pauseWhenInactive = false;
  }
  std::string error;
  std::unique_ptr<platform::desktop::DesktopPlatform> platform =
      platform::desktop::DesktopPlatform::Open(engine, desktop, error);
  if (!platform) return NoDisplay(error);
  // No black window while the game is made: its background at once.
  GameSetup game(engine, options, DesktopDevice(options, lock), [&platform](const GameConfig& config) {
    platform->Window().ShowBackground(config.look.backgroundTop, config.look.backgroundBottom);
  });
  return RunGuardedFrameLoop(
      [&] {
        while (!game.Done() && !signals.Received()) {
          if (!platform->RunFrame()) break;
          if (options.timeFirstFrame) {
            const auto presented = platform->FirstPresented().time_since_epoch();
            std::printf(
                "first frame presented %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(presented).count()));
            std::fflush(stdout);
            break;
          }
          if (options.screenshot && platform->FramesDrawn() >= options.afterFrames) {
            const std::optional<engine::Bitmap> picture = platform->Capture();
            if (!picture || !engine::WritePng(*picture, options.screenshot->string())) {
              std::fprintf(stderr, "orbul: could not write the screenshot %s\n", options.screenshot->c_str());
              return 1;
            }
            break;
          }
        }
        game.Finish();
        return signals.ExitStatus();
      },
      [&] { game.FlushProgress(); });
}

// Lines of the log go to the data folder's log file while it lives.
class LogToFile {
 public:
  explicit LogToFile(const std::filesystem::path& folder, bool verbose) : file_(folder / LogFile::FileName) {
    engine::Log::SetFile([this](const std::string& line) { return file_.Write(line); });
    engine::Log::SetVerbose(verbose);
  }
  ~LogToFile() { engine::Log::SetFile({}); }
  LogToFile(const LogToFile&) = delete;
  LogToFile& operator=(const LogToFile&) = delete;

 private:
  LogFile file_;
};

int Run(int argc, char** argv) {
  GameOptions options;
  if (auto exitCode = ParseGameOptions(argc, argv, options)) return *exitCode;
  if (options.headless && !options.autoplay) {
    std::fprintf(stderr, "orbul: --headless needs --autoplay solve|random (nobody would tap the board)\n");
    return 2;
  }
  // Before anything of the folder is read: a second copy would lose its progress or the first one's.
  DataFolderLock lock(options.dataDir);
  if (lock.HeldElsewhere()) {
    std::fprintf(stderr, "Orbul is already running with the data folder %s\n", options.dataDir.c_str());
    return 3;
  }
  if (options.headless && !options.quitAfterBoards && !options.quitAfterGames) {
    std::fprintf(stderr, "orbul: running until stopped; --quit-after-boards N ends the run\n");
  }
  engine::Log::SetStderrThreshold(engine::LogLevel::Warning);
  const LogToFile logFile(options.dataDir, options.verbose);
  if (!lock.Problem().empty()) {
    engine::Log::PlayerWarning("Data folder not locked ({0}); a second copy started on it would not be stopped",
                               lock.Problem());
  }
  const StopSignals signals;
  return options.headless ? RunHeadless(options, signals, lock) : RunWindowed(options, signals, lock);
}

}  // namespace

// Every error of the start-up and of the run ends here: one line and a non-zero status.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orbul: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "orbul: an unknown error ended the game\n");
    return 1;
  }
}
