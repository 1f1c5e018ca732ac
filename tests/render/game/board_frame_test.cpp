// What a player sees of a dealt board, read back from the real renderer, and the window's input paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "WindowedGame.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/board/Board.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/board/Tile.hpp"
#include "game/board/TileInputReceiver.hpp"
#include "game/flow/GameManager.hpp"
#include "game/screens/PauseController.hpp"

namespace Marrowen::render {
namespace {

// Collects the tiles now in play, skipping handles whose node is gone and nodes that are inactive.
// The pointers belong to the scene, so they are good only as long as those nodes exist.
std::vector<const Tile*> DealtTiles(engine::Engine& engine) {
  std::vector<const Tile*> tiles;
  const auto* spawner = engine.GetScene().FindComponent<BoardSpawner>();
  for (const auto& node : spawner->spawnedMovableTiles) {
    if (node && node->ActiveInHierarchy()) tiles.push_back(node->GetComponent<Tile>());
  }
  return tiles;
}

engine::Color SideColour(const GameConfig::Look& look, LayoutPosition side) {
  switch (side) {
    case LayoutPosition::Top:
      return look.top;
    case LayoutPosition::Bottom:
      return look.bottom;
    case LayoutPosition::Left:
      return look.left;
    // Right shares the default branch, so the function returns a colour for every value.
    default:
      return look.right;
  }
}

TEST(RenderedBoard, TilesShowTheirSideColourAndTheBoardIsLightAndTheScoreIsDrawn) {
  WindowedGame game;
  REQUIRE_WINDOW(game);
  ASSERT_TRUE(game.StartAndDeal());
  // No frame runs after this picture, so the tile positions and the camera read below still match
  // what it shows.
  const engine::Bitmap frame = game.Capture("board-dealt");
  ASSERT_FALSE(frame.Empty());
  const GameConfig::Look& look = game.Config().look;

  const std::vector<const Tile*> tiles = DealtTiles(game.Engine());
  ASSERT_FALSE(tiles.empty());
  for (const Tile* tile : tiles) {
    const engine::Node& node = tile->GetNode();
    // The offset is added along the world's axes in proportion to the tile's size. For a tile of
    // size 1 the sample lies 0.24 to the side of the centre, 0.5 up on the top face and 0.24
    // towards negative z.
    const engine::Vec3 size = node.LossyScale();
    // A corner of the top face: clear of the arrow mark in its middle and of the bevel at its edge.
    const engine::Vec3 corner = node.Position() + engine::Vec3{size.x * 0.24f, size.y * 0.5f, -size.z * 0.24f};
    const engine::Color pixel = PixelAt(frame, game.ScreenPoint(corner));
    // Family ignores brightness, so a nearly black tile of the right hue would pass here; the
    // distance check after it compares the unscaled colours and catches that. The names Family
    // returns have to match ToString of the side exactly.
    EXPECT_EQ(Family(pixel, look), ToString(tile->LayoutPosition))
        << "tile " << tile->ToString() << " drawn as " << pixel.r << "," << pixel.g << "," << pixel.b;
    // Lit, not muddy: within reach of its authored colour.
    EXPECT_LT(ColourDistance(pixel, SideColour(look, tile->LayoutPosition)), 0.35f) << tile->ToString();
  }

  // A corner of the slab, where no layout lies: bright, near the slab's white.
  const float left = game.Config().board.leftBoundary;
  // The left boundary serves for x and z alike: were it -3, the point would be at -2.65 on both
  // axes, just inside the corner.
  const engine::Color slab = PixelAt(frame, game.ScreenPoint({left + 0.35f, 0.2f, left + 0.35f}));
  EXPECT_GT(slab.r, 0.8f);
  EXPECT_GT(slab.g, 0.8f);
  EXPECT_GT(slab.b, 0.8f);

  // The score label's rectangle holds dark text pixels on the light background.
  const auto* scene = &game.Engine().GetScene();
  const engine::Node* score = scene->Find("Screens/MainCanvas/Score");
  ASSERT_NE(score, nullptr);
  const engine::Rect rect = score->GetComponent<engine::RectTransform>()->ScreenRect();
  int inked = 0;
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
      const engine::Color pixel = PixelAt(frame, {static_cast<float>(x), static_cast<float>(y)});
      // Only pixels close to the text colour count, so the paler blended edges of letters drop
      // out. The threshold of 100 below keeps a few stray dark pixels from passing as text.
      if (ColourDistance(pixel, look.text) < 0.25f) ++inked;
    }
  }
  EXPECT_GT(inked, 100) << "the score label drew no text";
}

// The side a tap or key pushed, as the board heard it.
struct PushWatch {
  // Declared before the subscription, so it is destroyed after it and the callback never writes to
  // a dead vector. The callback captures this object's address, so a watch must stay where it was
  // created and not be copied.
  std::vector<LayoutPosition> sides;
  engine::Subscription subscription =
      TileInputReceiver::OnATileClicked.Subscribe([this](Tile& tile) { sides.push_back(tile.LayoutPosition); });
};

TEST(RenderedBoard, AClickFromTheWindowSystemAtATilePushesItsSide) {
  WindowedGame game;
  REQUIRE_WINDOW(game);
  ASSERT_TRUE(game.StartAndDeal());
  const std::vector<const Tile*> tiles = DealtTiles(game.Engine());
  ASSERT_FALSE(tiles.empty());
  const Tile& target = *tiles.back();
  PushWatch watch;
  // The click is aimed at the tile's centre as the camera shows it now, and stays queued until the
  // frames below run.
  game.PushClick(game.ScreenPoint(target.GetNode().Position()));
  game.RunFrames(2);
  game.Capture("board-clicked");
  // Press and release are two events, yet together they must make exactly one push.
  ASSERT_EQ(watch.sides.size(), 1u);
  EXPECT_EQ(watch.sides[0], target.LayoutPosition);
}

TEST(RenderedBoard, ArrowKeysAndWasdPushTheSideWhoseTilesMoveThatWay) {
  // A key names the direction of travel, so it pushes the opposite side: the right arrow moves the
  // Left tiles rightwards across the board.
  const std::array<std::pair<SDL_Keycode, LayoutPosition>, 8> keys{{{SDLK_RIGHT, LayoutPosition::Left},
                                                                    {SDLK_d, LayoutPosition::Left},
                                                                    {SDLK_LEFT, LayoutPosition::Right},
                                                                    {SDLK_a, LayoutPosition::Right},
                                                                    {SDLK_DOWN, LayoutPosition::Top},
                                                                    {SDLK_s, LayoutPosition::Top},
                                                                    {SDLK_UP, LayoutPosition::Bottom},
                                                                    {SDLK_w, LayoutPosition::Bottom}}};
  WindowedGame game;
  REQUIRE_WINDOW(game);
  ASSERT_TRUE(game.StartAndDeal());
  PushWatch watch;
  for (const auto& [key, side] : keys) {
    // One game serves the whole table, so the previous key's push is dropped before the next
    // count.
    watch.sides.clear();
    game.PushKey(key);
    game.RunFrames(3);
    ASSERT_EQ(watch.sides.size(), 1u) << SDL_GetKeyName(key);
    EXPECT_EQ(watch.sides[0], side) << SDL_GetKeyName(key);
    if (GameManager::Instance()->GetGameState() != GameState::Playing) break;  // a failed push ends the game
  }
}

TEST(RenderedBoard, ALandscapeWindowKeepsTheWholeBoardAndTheTimeBarInView) {
  WindowedGame game({960, 540});
  REQUIRE_WINDOW(game);
  ASSERT_TRUE(game.StartAndDeal());
  game.Capture("board-landscape");
  const engine::Vec2 screen = game.Engine().ScreenSize();
  const float left = game.Config().board.leftBoundary;
  const float right = game.Config().board.rightBoundary;
  // Four corners are enough: the camera maps the flat square between them into the outline those
  // four points span. The boundaries of x are used for z as well, as the board is square.
  for (float x : {left, right}) {
    for (float z : {left, right}) {
      const engine::Vec2 p = game.ScreenPoint({x, 0.2f, z});
      EXPECT_TRUE(p.x >= 0 && p.x < screen.x && p.y >= 0 && p.y < screen.y) << x << "," << z;
    }
  }
  const engine::Node* bar = game.Engine().GetScene().Find("Screens/MainCanvas/TimeBarTrack");
  ASSERT_NE(bar, nullptr);
  const engine::Rect rect = bar->GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_GE(rect.x, 0);
  EXPECT_GE(rect.y, 0);
  EXPECT_LE(rect.x + rect.width, screen.x);
  EXPECT_LE(rect.y + rect.height, screen.y);
  // In the column beside the board, not over it.
  float boardLeft = screen.x;
  // The near and far left corners can land at different x under the camera, so the smaller one
  // counts: with 340 and 300 the bar must end before 300.
  for (float z : {left, right}) boardLeft = std::min(boardLeft, game.ScreenPoint({left, 0.2f, z}).x);
  EXPECT_LT(rect.x + rect.width, boardLeft);
}

TEST(RenderedBoard, LosingFocusStopsGameTimeAndDrawingAndComingBackDoesNotJump) {
  // Without a fixed step the game follows the real clock; with one, time spent away could never
  // show up as a jump and the last check would prove nothing.
  WindowedGame game({540, 960, std::nullopt});
  REQUIRE_WINDOW(game);
  ASSERT_TRUE(game.StartAndDeal());
  engine::Engine& engine = game.Engine();
  game.PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // This frame takes the focus event from the queue, so the time and frame count noted next are
  // those of a game already stopped.
  game.RunFrames(1);
  const double stoppedAt = engine.GetTime().GameTime();
  const long drawn = game.Platform().FramesDrawn();
  game.RunFrames(5);
  EXPECT_TRUE(game.Platform().Inactive());
  // Exact equality of doubles is intended: a stopped clock has nothing added to it, not even a
  // tiny step.
  EXPECT_EQ(engine.GetTime().GameTime(), stoppedAt);
  EXPECT_EQ(game.Platform().FramesDrawn(), drawn);

  // The game waits on its pause panel, game time standing still; the player resumes as the window comes back.
  auto& pause = *engine.GetScene().FindComponent<PauseController>();
  // The test itself asked for no pause, so the loss of focus alone must have brought it about.
  EXPECT_TRUE(pause.Paused());
  EXPECT_TRUE(pause.pausePanel->ActiveInHierarchy());
  game.PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  // The focus event is still queued at this point; it and the resume both come ahead of the single
  // frame below, which must therefore already draw and advance time.
  pause.Resume();
  game.RunFrames(1);
  EXPECT_FALSE(game.Platform().Inactive());
  EXPECT_EQ(game.Platform().FramesDrawn(), drawn + 1);
  // The first frame back advances by one frame period, whatever time passed while away.
  const int rate = engine.TargetFrameRate() > 0 ? engine.TargetFrameRate() : 60;
  // At a target of 60 the clock may move by 1/60, about 0.016667 s, give or take a microsecond; a
  // target of zero or less is treated as 60. The real time spent in the inactive frames must not
  // be added.
  EXPECT_NEAR(engine.GetTime().GameTime() - stoppedAt, 1.0 / rate, 1e-6);
}

}  // namespace
}  // namespace Marrowen::render
