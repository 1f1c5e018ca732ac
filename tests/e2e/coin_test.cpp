// A coin over the board is collected by a tile that slides through its cell, and only by such a tile; it never
// stands in the way of a tap.
#include "game/board/Coin.hpp"

#include <gmock/gmock.h>

#include <optional>

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "game/board/Tile.hpp"
#include "support/GameSession.hpp"

namespace Marrowen::e2e {
namespace {

using LP = LayoutPosition;

// A game of 2x2 boards of the cross pattern with a coin on each.
void StartWithCoins(GameSession& game) {
  game.config.levels = {BoardLevel("A", 60, 2, 100)};
  game.config.misc.coinSpawnRate = 1;
  game.Load();
  ASSERT_TRUE(game.CloseTutorial());
  game.DealPatterns(std::vector<Grid>(20, CrossPattern()));
  game.Manager().StartGame();
}

// Waits for the board's coin; the middle cell under it.
std::optional<IntVector2> WaitForTheCoin(GameSession& game) {
  if (!game.RunUntilDealt() || !game.RunUntil([&] { return game.LiveCoins().size() == 1; }, 3)) return std::nullopt;
  const engine::Vec3 coinAt = game.LiveCoins()[0]->GetNode().Position();
  const InputLayoutArray& middle = *game.TheBoard().GetInputLayoutFromLayoutPosition(LP::Middle);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      const engine::Vec3 slot = middle(row, column)->Position();
      if (slot.x == coinAt.x && slot.z == coinAt.z) return IntVector2(row, column);
    }
  }
  return std::nullopt;
}

TEST(BoardCoin, SlidingTileThroughItsCellCollectsItAndCreditsTheReward) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(StartWithCoins(game));
  const std::optional<IntVector2> cell = WaitForTheCoin(game);
  ASSERT_TRUE(cell) << "a coin floats over a middle cell";
  const int coinRow = cell->x;
  const LP throughCoin = coinRow == 0 ? LP::Left : LP::Right;
  const LP elsewhere = coinRow == 0 ? LP::Right : LP::Left;
  const int before = game.Coins().Coins();
  const int reward = game.config.misc.rewardAmount;

  // A tile sliding along the other row passes the coin by.
  ASSERT_TRUE(game.TapSide(elsewhere));
  game.platform.RunFor(1.0);
  EXPECT_EQ(before, game.Coins().Coins());
  ASSERT_EQ(1u, game.LiveCoins().size());

  ASSERT_TRUE(game.TapSide(throughCoin));
  game.platform.RunFor(1.0);  // the slide, and the coin's half-second rise
  EXPECT_EQ(std::vector<int>{before + reward}, game.coinBalances) << "credited once";
  EXPECT_EQ(before + reward, game.Coins().Coins());
  EXPECT_EQ(before + reward, game.engine.Prefs().GetInt(CoinManager::PPK_COINS, -1));
  EXPECT_TRUE(game.LiveCoins().empty()) << "the collected coin rose and was removed";
}

// A collected coin flies straight up over its cell, through the line of sight from the camera to the Top side:
// a tap on the Top side must still reach the Top side.
TEST(BoardCoin, RisingCoinLetsTheTapsThroughToTheSideBehindIt) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(StartWithCoins(game));
  // The Top tile of the cross pattern stands in column 0: wait for a board whose coin is in that column.
  std::optional<IntVector2> cell;
  for (std::size_t board = 1; board <= 20; ++board) {
    cell = WaitForTheCoin(game);
    ASSERT_TRUE(cell) << "board " << board;
    if (cell->y == 0) break;
    ASSERT_TRUE(game.SolveBoard());
    ASSERT_TRUE(game.RunUntil([&] { return game.requests.size() == board + 1; }, 3));
  }
  ASSERT_EQ(0, cell->y) << "no coin in column 0 in 20 boards";

  const std::size_t credits = game.coinBalances.size();
  ASSERT_TRUE(game.TapSide(cell->x == 0 ? LP::Left : LP::Right));
  const engine::Handle<engine::Node> topTile =
      game.TheBoard().GetMovableTilesFromLayoutPosition(LP::Top)->At(1, 0)->GetNode().GetHandle();
  const engine::Camera& camera = *engine::Camera::Main(game.engine.GetScene());
  std::optional<engine::Vec2> tapAt;
  // Every frame of the rise: is the coin the first thing on the way to the Top tile?
  const auto coinInTheWay = [&] {
    tapAt = game.platform.WorldToScreen(topTile->Position());
    if (game.coinBalances.size() == credits || !tapAt) return false;
    const auto hit = game.engine.Physics().Raycast(camera.ScreenPointToRay(*tapAt), camera.farClipPlane);
    return hit && hit->node && hit->node->GetComponent<Coin>() != nullptr;
  };
  ASSERT_TRUE(game.RunUntil(coinInTheWay, 1)) << "the rising coin never crossed the line of sight";

  game.platform.Tap(*tapAt);
  game.platform.RunFrame();
  ASSERT_FALSE(game.LiveCoins().empty()) << "still rising";
  EXPECT_THAT(game.Movement().clickedLayout, ::testing::Contains(LP::Top)) << "the tap went to the coin";
  EXPECT_EQ(MoveType::Success, game.pushes.back().moveType);
}

}  // namespace
}  // namespace Marrowen::e2e
