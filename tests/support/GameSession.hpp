#pragma once
// One launch of the game on the headless platform, built as the game binary builds it: the packed game.json
// (a test may change a few of its values before loading, e.g. the levels), the synthesised clips, the packed
// pattern lists and the authored game scene, at the game's own frame step. The test plays like a finger does,
// through taps on the screen, and reads what happened from the game's events.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/board/Board.hpp"
#include "game/board/BoardLevelHandler.hpp"
#include "game/board/BoardMovement.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/board/CountDownTimer.hpp"
#include "game/board/MiscSetting.hpp"
#include "game/config/GameConfig.hpp"
#include "game/flow/GameManager.hpp"
#include "game/progress/CoinManager.hpp"
#include "game/progress/ScoreManager.hpp"
#include "game/puzzle/Grid.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace engine {
// Read by the test framework when a comparison of log lines fails.
inline void PrintTo(const LogLine& line, std::ostream* out) {
  *out << (line.level == LogLevel::Error     ? "error"
           : line.level == LogLevel::Warning ? "warning"
                                             : "info")
       << " \"" << line.text << '"';
}
}  // namespace engine

namespace Marrowen {
class Autoplay;
class Coin;
}  // namespace Marrowen

namespace Marrowen::e2e {

// The game binary's frame step.
inline constexpr double kStep = 1.0 / 30.0;
// Waits in game time land on the first frame at or after their end (the scheduler allows 1e-6 of rounding).
inline constexpr double kTimeSlack = 1e-6;

// The authored settings: the packed game.json, read as the game reads it.
GameConfig AuthoredConfig();

// A pattern from rows of sides: row 0 lies next to the Top side, column 0 next to the Left side.
Grid PatternOfRows(const std::vector<std::vector<LayoutPosition>>& rows);
// The 2x2 pattern with rows "Left, Bottom" and "Top, Right": a first push of Left slides its one tile through
// all of row 0, a first push of Right its one tile through all of row 1.
Grid CrossPattern();

struct Request {
  std::string level;
  int gridSize;
  float totalTime;
  double time;
};
struct Deal {
  int gridSize;       // the board's grid size once the deal is complete
  float totalTime;    // the countdown's time for it
  std::size_t tiles;  // movable tiles in the scene
  double time;
};
struct Push {
  MoveType moveType;
  std::vector<IntVector2> cells;
  double time;
};
struct StateChange {
  GameState newState;
  GameState oldState;
  double time;
};
struct Tick {
  float passed;
  float total;
  double time;
};

class GameSession {
 public:
  // A launch with this preference store (an in-memory one when none is given). Class-wide game values start
  // as they do when the program starts.
  explicit GameSession(std::unique_ptr<engine::PreferenceStore> prefs = nullptr);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Registers the game scene from `config` as it stands, loads it and runs the frame of its starts.
  void Load();
  // Follows the per-scene events (board failures, countdown ticks, pushes) of the scene now loaded; Load
  // calls it, a test calls it again after a reload.
  void Watch();

  // --- the running scene (looked up afresh: a restart replaces them)
  GameManager& Manager();
  ScoreManager& Score();
  CoinManager& Coins();
  BoardSetting& Setting();
  Board& TheBoard();
  BoardSpawner& Spawner();
  BoardMovement& Movement();
  BoardLevelHandler& Handler();
  MiscSetting& Misc();
  CountDownTimer& Timer();
  std::vector<Coin*> LiveCoins();

  // The spawner deals these patterns, in order, instead of drawing random ones (this scene only).
  void DealPatterns(std::vector<Grid> patterns);
  // The player that plays by itself, kept across loads, as the game binary adds it.
  Autoplay& AddAutoplay();

  // --- playing through the screen
  // Taps the tutorial panel's close button when the panel is shown; true when it is hidden afterwards.
  bool CloseTutorial();
  // Taps a side where one of its tiles (or slots) appears on screen and runs the frame that handles the tap;
  // true when the board took the push.
  bool TapSide(LayoutPosition side);
  // Pushes the dealt board's sides in an order that solves it; false when that could not be done.
  bool SolveBoard();

  // --- running frames
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);
  // Runs until the deal under way is complete.
  bool RunUntilDealt(double maxSeconds = 10);
  bool RunUntilState(GameState state, double maxSeconds);
  double Now() { return engine.GetTime().GameTime(); }
  const Deal* LastDeal() const { return deals.empty() ? nullptr : &deals.back(); }

  GameConfig config = AuthoredConfig();  // read by every load of the scene: declared before the engine
  engine::Engine engine;
  platform::headless::HeadlessPlatform platform{engine, kStep};

  // Recorded from the game's events.
  std::vector<Request> requests;
  std::vector<Deal> deals;
  std::vector<Push> pushes;
  std::vector<StateChange> stateChanges;
  std::vector<double> boardFails;
  std::vector<Tick> ticks;
  std::vector<int> scores;
  std::vector<int> coinBalances;

 private:
  bool registered_ = false;
  bool dealComplete_ = false;
  engine::Subscription requestRecorder_;
  engine::Subscription dealRecorder_;
  engine::Subscription stateRecorder_;
  engine::Subscription scoreRecorder_;
  engine::Subscription coinRecorder_;
  engine::Subscription boardFailRecorder_;
  engine::Subscription tickRecorder_;
  engine::Subscription pushRecorder_;
};

}  // namespace Marrowen::e2e
