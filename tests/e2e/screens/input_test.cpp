// Whole games through the screen for the player's input: the side keys push a side only while a board is in
// play and nothing covers it (never through a button over it), a tap beside a tile reaches it, and pause
// (button, keys, the app leaving the player's sight) stops game time until resumed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ScreensSession.hpp"
#include "engine/input/ScenePicker.hpp"
#include "engine/input/TapReceiver.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ButtonList.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/board/Tile.hpp"
#include "game/board/TileInputReceiver.hpp"
#include "game/controls/TapReach.hpp"
#include "game/screens/PauseController.hpp"

namespace Marrowen::e2e {
namespace {

using LP = LayoutPosition;
using engine::Key;
using engine::Vec2;

constexpr Key kSideKeys[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::W, Key::A, Key::S, Key::D};

Grid AllOf(LP side, int n) {
  return PatternOfRows(
      std::vector<std::vector<LP>>(static_cast<std::size_t>(n), std::vector<LP>(static_cast<std::size_t>(n), side)));
}

// Left tiles in every row but the last, Top tiles in the last: Left then Top fails.
Grid LeftRowsThenTop(int n) {
  std::vector<std::vector<LP>> rows(static_cast<std::size_t>(n),
                                    std::vector<LP>(static_cast<std::size_t>(n), LP::Left));
  rows.back().assign(static_cast<std::size_t>(n), LP::Top);
  return PatternOfRows(rows);
}

void StartPlaying(ScreensSession& game) {
  ASSERT_TRUE(game.Tap(game.Ui().playBtn));
  ASSERT_EQ(GameState::Playing, game.Manager().GetGameState());
  ASSERT_TRUE(game.RunUntilDealt());
}

void PressAllSideKeys(ScreensSession& game) {
  for (Key key : kSideKeys) game.PressKey(key);
}

PauseController& Pause(ScreensSession& game) {
  auto* pause = game.engine.GetScene().FindComponent<PauseController>();
  if (!pause) throw std::logic_error("the scene has no PauseController");
  return *pause;
}

bool TapButton(ScreensSession& game, const engine::Handle<engine::Button>& button) {
  return button && game.Tap(engine::Handle<engine::Node>(&button->GetNode()));
}

bool Listed(ScreensSession& game, const std::string& name) {
  for (const engine::ShownButton& shown : engine::ShownButtons(game.engine.GetScene())) {
    if (shown.name == name && shown.onTop) return true;
  }
  return false;
}

// --- keys

TEST(SideKeys, PushTheirSideInPlayAndChangeNothingDuringTheGameOverLayout) {
  ScreensSession game;
  game.config.levels = {BoardLevel("A", 60, 2, 5)};
  game.Load();
  game.DealPatterns({LeftRowsThenTop(2)});
  ASSERT_NO_FATAL_FAILURE(StartPlaying(game));

  // In play: → pushes the Left side, as a tap on it would (the same event), and ↓ the Top.
  game.PressKey(Key::Right);
  ASSERT_EQ(1u, game.pushes.size());
  EXPECT_EQ(MoveType::Success, game.pushes.back().moveType);
  EXPECT_EQ(std::vector<LP>{LP::Left}, game.Movement().clickedLayout);
  game.PressKey(Key::S);
  ASSERT_EQ(2u, game.pushes.size());
  EXPECT_EQ(MoveType::Fail, game.pushes.back().moveType);

  // The failure pause, the second before the game-over layout, and the layout itself: keys do nothing.
  ASSERT_TRUE(game.RunUntilState(GameState::GameOver, 10));
  PressAllSideKeys(game);
  ASSERT_TRUE(game.RunUntil([&] { return game.Ui().Layout() == "GameOver"; }, 2));
  ASSERT_TRUE(ScreensSession::Shown(game.Ui().JIXU));
  const std::size_t changes = game.stateChanges.size();
  const std::size_t requests = game.requests.size();
  PressAllSideKeys(game);
  game.platform.RunFor(1);
  EXPECT_EQ(GameState::GameOver, game.Manager().GetGameState());
  EXPECT_EQ("GameOver", game.Ui().Layout());
  EXPECT_EQ(2u, game.pushes.size());
  EXPECT_EQ(changes, game.stateChanges.size()) << "no key pressed Continue or Restart";
  EXPECT_EQ(requests, game.requests.size());
  EXPECT_TRUE(ScreensSession::Shown(game.Ui().JIXU));
}

TEST(SideKeys, DoNothingOnTheStartScreenOrWhilePaused) {
  ScreensSession game;
  game.config.levels = {BoardLevel("A", 60, 2, 5)};
  game.Load();
  game.DealPatterns({AllOf(LP::Left, 2)});
  PressAllSideKeys(game);
  EXPECT_EQ(GameState::Prepare, game.Manager().GetGameState());
  ASSERT_NO_FATAL_FAILURE(StartPlaying(game));
  ASSERT_TRUE(Pause(game).Pause());
  game.platform.RunFrame();
  PressAllSideKeys(game);
  EXPECT_TRUE(game.pushes.empty()) << "the pause panel covers the board";
  game.PressKey(Key::Escape);
  ASSERT_FALSE(Pause(game).Paused());
  game.PressKey(Key::D);
  EXPECT_EQ(1u, game.pushes.size());
}

// --- tap reach

struct ReachCase {
  const char* name;
  int gridSize;
  // Where the tap goes, from the dealt board (all of it Left tiles) as the camera shows it; none when the
  // case cannot be built.
  enum class Where { GapBetweenTwoTiles, BesideACorner, MiddleCellNextToTheSide, MiddleCentre, BeyondTheReach };
  Where where;
  bool reaches;  // the tap pushes the Left side
};

void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.name; }

class TapReachTest : public ::testing::TestWithParam<ReachCase> {};

Vec2 ScreenPoint(const engine::Camera& camera, engine::Vec3 world) {
  const engine::Vec3 p = camera.WorldToScreenPoint(world);
  return {p.x, p.y};
}

Vec2 Along(Vec2 from, Vec2 direction, float length) {
  const float norm = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  return {from.x + direction.x / norm * length, from.y + direction.y / norm * length};
}

TEST_P(TapReachTest, AMissedTapGoesToTheNearestWaitingTileWithinTheReach) {
  const ReachCase& c = GetParam();
  ScreensSession game;
  game.config.levels = {BoardLevel("A", 60, c.gridSize, 5)};
  game.Load();
  game.DealPatterns({AllOf(LP::Left, c.gridSize)});
  ASSERT_NO_FATAL_FAILURE(StartPlaying(game));

  const engine::Camera& camera = *engine::Camera::Main(game.engine.GetScene());
  const float pixel = engine::CanvasMapping::OfScreen(game.engine).scale;  // screen pixels per reference pixel
  const Board& board = game.TheBoard();
  std::vector<const Tile*> left;
  for (const auto& tile : board.GetMovableTilesFromLayoutPosition(LP::Left)->Cells()) {
    if (tile) left.push_back(tile.Get());
  }
  ASSERT_EQ(static_cast<std::size_t>(c.gridSize * c.gridSize), left.size());
  const auto& middle = board.GetInputLayoutFromLayoutPosition(LP::Middle)->Cells();
  engine::Vec3 middleCentre{};
  for (const auto& slot : middle)
    middleCentre = middleCentre + slot->Position() * (1.0f / static_cast<float>(middle.size()));
  const Vec2 centre = ScreenPoint(camera, middleCentre);

  Vec2 at{};
  bool miss = c.where != ReachCase::Where::MiddleCentre && c.where != ReachCase::Where::MiddleCellNextToTheSide;
  switch (c.where) {
    case ReachCase::Where::GapBetweenTwoTiles: {
      // Between two neighbours of the side (in a row or in a column): the point halfway along the stretch
      // of their centres' line that no collider takes.
      // On 2×2 boards the tiles and slots take every point between neighbours themselves: the midpoint.
      std::optional<Vec2> gap;
      Vec2 midpoint{};
      for (const Tile* t : left) {
        for (const Tile* u : left) {
          const int dx = u->Coordinate.x - t->Coordinate.x, dy = u->Coordinate.y - t->Coordinate.y;
          if (gap || !((dx == 1 && dy == 0) || (dx == 0 && dy == 1))) continue;
          const Vec2 pa = ScreenPoint(camera, t->GetNode().Position()),
                     pb = ScreenPoint(camera, u->GetNode().Position());
          midpoint = {(pa.x + pb.x) * 0.5f, (pa.y + pb.y) * 0.5f};
          std::vector<Vec2> misses;
          for (int i = 1; i < 100; ++i) {
            const float f = static_cast<float>(i) / 100.0f;
            const Vec2 p{pa.x + (pb.x - pa.x) * f, pa.y + (pb.y - pa.y) * f};
            const auto hit = engine::PickSceneObject(game.engine.GetScene(), game.engine.Physics(), p);
            if (!hit || !hit->node || !hit->node->GetComponent<TileInputReceiver>()) misses.push_back(p);
          }
          if (!misses.empty()) gap = misses[misses.size() / 2];
        }
      }
      if (c.gridSize == 3) {
        ASSERT_TRUE(gap) << "3×3 tiles leave gaps that no collider takes";
      }
      miss = gap.has_value();
      at = gap.value_or(midpoint);
      break;
    }
    case ReachCase::Where::BesideACorner:
    case ReachCase::Where::BeyondTheReach: {
      // Off the outline corner farthest from the middle, straight outwards: 40 or 90 reference pixels.
      Vec2 corner{};
      Vec2 from{};
      float farthest = -1;
      for (const Tile* t : left) {
        for (const Vec2 v : TapReach::ScreenOutline(camera, t->GetNode())) {
          const float d = std::hypot(v.x - centre.x, v.y - centre.y);
          if (d > farthest) farthest = d, corner = v, from = ScreenPoint(camera, t->GetNode().Position());
        }
      }
      const float length = (c.where == ReachCase::Where::BesideACorner ? 40.0f : 90.0f) * pixel;
      at = Along(corner, {corner.x - from.x, corner.y - from.y}, length);
      break;
    }
    case ReachCase::Where::MiddleCellNextToTheSide: {
      // The middle cell next to the Left side's first row: within the reach of that row's front tile.
      const engine::Node* cell = middle.front().Get();
      for (const auto& slot : middle) {
        const Tile* t = slot->GetComponent<Tile>();
        if (t && t->Coordinate.x == 0 && t->Coordinate.y == 0) cell = slot.Get();
      }
      at = ScreenPoint(camera, cell->Position());
      // Nudged towards the Left side's tiles, still on the middle grid.
      at.x -= 20 * pixel;
      break;
    }
    case ReachCase::Where::MiddleCentre:
      at = centre;
      break;
  }

  // The point is a miss: no collider with a receiver lies under it (else this would not test the reach).
  if (miss) {
    const auto hit = engine::PickSceneObject(game.engine.GetScene(), game.engine.Physics(), at);
    ASSERT_FALSE(hit && hit->node && hit->node->GetComponent<TileInputReceiver>())
        << "the tap at " << at.x << ", " << at.y << " hits " << hit->node->Name();
  }
  float nearest = 1e9f;
  for (const Tile* t : left) {
    nearest = std::min(nearest, TapReach::DistanceToOutline(at, TapReach::ScreenOutline(camera, t->GetNode())));
  }
  if (c.where == ReachCase::Where::BeyondTheReach) {
    ASSERT_GT(nearest, 60 * pixel);
  }

  game.platform.Tap(at);
  game.platform.RunFrame();
  if (c.reaches) {
    ASSERT_EQ(1u, game.pushes.size()) << "nearest outline " << nearest / pixel << " reference px away";
    EXPECT_EQ(std::vector<LP>{LP::Left}, game.Movement().clickedLayout);
    // A side pushed no longer waits: the same tap again reaches nothing.
    game.platform.Tap(at);
    game.platform.RunFrame();
    EXPECT_EQ(1u, game.pushes.size());
  } else {
    EXPECT_TRUE(game.pushes.empty()) << "nearest outline " << nearest / pixel << " reference px away";
    EXPECT_TRUE(game.Movement().clickedLayout.empty());
  }
}

using W = ReachCase::Where;
INSTANTIATE_TEST_SUITE_P(
    Taps, TapReachTest,
    ::testing::Values(ReachCase{"Gap2x2", 2, W::GapBetweenTwoTiles, true},
                      ReachCase{"Gap3x3", 3, W::GapBetweenTwoTiles, true},
                      ReachCase{"Corner2x2", 2, W::BesideACorner, true},
                      ReachCase{"Corner3x3", 3, W::BesideACorner, true},
                      ReachCase{"MiddleCellNextToTheSide2x2", 2, W::MiddleCellNextToTheSide, false},
                      ReachCase{"MiddleCellNextToTheSide3x3", 3, W::MiddleCellNextToTheSide, false},
                      ReachCase{"MiddleCentre3x3", 3, W::MiddleCentre, false},
                      ReachCase{"BeyondTheReach2x2", 2, W::BeyondTheReach, false},
                      ReachCase{"BeyondTheReach3x3", 3, W::BeyondTheReach, false}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

// --- pause

TEST(PauseThroughTheScreen, TheHudButtonStopsGameTimeInPlayAndResumeLetsItRun) {
  ScreensSession game;
  game.config.levels = {BoardLevel("A", 5, 2, 5)};
  game.Load();
  EXPECT_FALSE(Listed(game, "PauseButton")) << "no pause on the start screen";
  ASSERT_NO_FATAL_FAILURE(StartPlaying(game));
  ASSERT_TRUE(Listed(game, "PauseButton"));
  PauseController& pause = Pause(game);
  ASSERT_TRUE(game.Tap(pause.pauseButton));
  ASSERT_TRUE(pause.Paused());
  EXPECT_TRUE(ScreensSession::Shown(pause.pausePanel));
  for (const char* name : {"ResumeButton", "RestartButton", "SettingsButton", "HowToPlayButton"}) {
    EXPECT_TRUE(Listed(game, name)) << name;
  }
  EXPECT_FALSE(Listed(game, "PauseButton"));

  // Far longer than the board's 5 seconds: the state stays Playing, no tick is counted, no game ends.
  const std::size_t ticks = game.ticks.size();
  const double gameTime = game.Now();
  game.platform.RunFrames(300);
  EXPECT_EQ(GameState::Playing, game.Manager().GetGameState());
  EXPECT_EQ(ticks, game.ticks.size());
  EXPECT_EQ(gameTime, game.Now());
  EXPECT_EQ(1u, game.stateChanges.size()) << "only the Playing of the start";

  // Settings and how to play open over the panel and close back onto it; their cards animate meanwhile.
  ASSERT_TRUE(TapButton(game, pause.settingsButton));
  ASSERT_TRUE(ScreensSession::Shown(game.Ui().settingsUI));
  game.platform.RunFrames(20);
  EXPECT_NEAR(1.0f, game.Ui().settingsUI->Find("Card")->LocalScale().x, 1e-4) << "the card popped in, time stood";
  ASSERT_TRUE(Listed(game, "HowToPlayButton"));  // the settings card's own row
  game.PressKey(Key::Escape);
  EXPECT_FALSE(ScreensSession::Shown(game.Ui().settingsUI));
  EXPECT_TRUE(pause.Paused()) << "Escape closed the settings only";
  ASSERT_TRUE(TapButton(game, pause.howToPlayButton));
  EXPECT_TRUE(ScreensSession::Shown(pause.howToPlay));
  ASSERT_TRUE(game.CloseTutorial());
  EXPECT_TRUE(pause.Paused());
  EXPECT_TRUE(ScreensSession::Shown(pause.pausePanel));

  ASSERT_TRUE(TapButton(game, pause.resumeButton));
  EXPECT_FALSE(pause.Paused());
  EXPECT_FALSE(ScreensSession::Shown(pause.pausePanel));
  ASSERT_TRUE(game.RunUntilState(GameState::GameOver, 6)) << "the board's clock runs again";
}

TEST(PauseThroughTheScreen, EscapeAndPPauseAndResumeOnlyInPlay) {
  ScreensSession game;
  game.config.levels = {BoardLevel("A", 60, 2, 5)};
  game.Load();
  game.PressKey(Key::Escape);
  game.PressKey(Key::P);
  EXPECT_FALSE(Pause(game).Paused()) << "not on the start screen";
  ASSERT_NO_FATAL_FAILURE(StartPlaying(game));
  for (Key key : {Key::Escape, Key::P}) {
    game.PressKey(key);
    ASSERT_TRUE(Pause(game).Paused());
    EXPECT_EQ(0.0f, game.engine.GetTime().TimeScale());
    game.PressKey(key);
    ASSERT_FALSE(Pause(game).Paused());
    EXPECT_EQ(1.0f, game.engine.GetTime().TimeScale());
  }
}

TEST(PauseThroughTheScreen, RestartFromThePanelLetsTimeRunAndReloadsAfterTheRestartDelay) {
  ScreensSession game;
  game.config.levels = {BoardLevel("A", 60, 2, 5)};
  game.Load();
  ASSERT_NO_FATAL_FAILURE(StartPlaying(game));
  ASSERT_TRUE(Pause(game).Pause());
  game.platform.RunFrame();
  const GameManager* before = &game.Manager();
  ASSERT_TRUE(TapButton(game, Pause(game).restartButton));
  EXPECT_EQ(1.0f, game.engine.GetTime().TimeScale());
  const double tapped = game.Now();
  ASSERT_TRUE(game.RunUntil([&] { return GameManager::Instance() != before; }, 1));
  EXPECT_GE(game.Now() - tapped, UIManager::kRestartDelay - kStep);
  game.platform.RunFrame();  // the new scene's starts
  game.Watch();
  EXPECT_EQ(GameState::Playing, game.Manager().GetGameState());
  EXPECT_FALSE(Pause(game).Paused());
  EXPECT_FALSE(ScreensSession::Shown(Pause(game).pausePanel));
  ASSERT_TRUE(game.RunUntilDealt()) << "a board is dealt in the new scene";
}

TEST(PauseThroughTheScreen, LeavingThePlayersSightInPlayComesBackOnThePanel) {
  ScreensSession game;
  game.config.levels = {BoardLevel("A", 60, 2, 5)};
  game.Load();
  game.platform.Suspend();
  game.platform.RunFrame();
  EXPECT_FALSE(Pause(game).Paused()) << "the start screen has nothing to pause";
  ASSERT_NO_FATAL_FAILURE(StartPlaying(game));
  const double gameTime = game.Now();
  game.platform.Suspend();  // a lost focus, a hidden page or a lost drawing context
  game.platform.RunFrames(90);
  EXPECT_TRUE(Pause(game).Paused());
  EXPECT_TRUE(ScreensSession::Shown(Pause(game).pausePanel));
  EXPECT_EQ(gameTime, game.Now()) << "the board clock stands still";
  EXPECT_EQ(GameState::Playing, game.Manager().GetGameState());
  game.PressKey(Key::Enter);
  EXPECT_FALSE(Pause(game).Paused()) << "Enter presses Resume, the panel's main button";
}

}  // namespace
}  // namespace Marrowen::e2e

namespace Marrowen::e2e {
namespace {

// The player that plays by itself resumes a game that came back paused, through the panel's resume button.
TEST(PauseThroughTheScreen, AutoplayResumesAGameThatCameBackPaused) {
  ScreensSession game;
  game.config.levels = {BoardLevel("A", 60, 2, 5)};
  game.AddAutoplay();
  game.Load();
  ASSERT_TRUE(game.RunUntilState(GameState::Playing, 5));
  ASSERT_TRUE(game.RunUntilDealt());
  game.platform.Suspend();
  ASSERT_TRUE(Pause(game).Paused());
  EXPECT_TRUE(game.RunUntil([&] { return !Pause(game).Paused(); }, 1));
  EXPECT_EQ(GameState::Playing, game.Manager().GetGameState());
}

}  // namespace
}  // namespace Marrowen::e2e
