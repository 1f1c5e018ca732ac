// Coins on the board: placed by chance once a board is dealt, collected by whatever touches them (a sliding
// tile), and removed without reward by the next board request or a failed board.
#include "game/board/Coin.hpp"

#include <gmock/gmock.h>

#include <cmath>

#include "BoardFlowScene.hpp"
#include "ParamNames.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "game/board/CoinMovement.hpp"
#include "game/board/Tile.hpp"
#include "game/board/TileMovement.hpp"

namespace Marrowen::testing {
namespace {

// Plays whole boards in a loaded scene and watches one coin from its spawn to its removal. The
// fixture adds a coin template to the base scene's settings; a test changes rates, delays or
// templates first, then loads, starts the game, finishes the deal and lets time run until the
// spawn delay is over. Contacts come from kinematic bodies placed or slid onto the coin, and
// collection is read from the earned-coin sound and the change in balance. Handles tell whether
// the coin's node still exists, since a plain reference must not be used after removal.
class CoinTest : public BoardFlowTest {
 protected:
  void SetUp() override {
    BoardFlowTest::SetUp();
    // A rate of 1 gives every board a coin, so tests that don't set their own rate do not depend
    // on chance.
    coinSpawnRate = 1.0f;
    // The template's reference points at its own animation; a clone must use the clone's.
    coinTemplate = std::make_shared<engine::Node>("Coin");
    // The z scale differs from x and y, so a height computed from the wrong axis would miss the
    // value in Expected_Y.
    coinTemplate->SetLocalScale({0.6f, 0.6f, 0.4f});
    // The turn about z moves the coin's local x axis away from the world's, so the spin test can
    // tell a local rotation from a world one.
    coinTemplate->SetLocalRotation(engine::Quat::Euler(0, 0, 90));
    Coin& coin = coinTemplate->AddComponent<Coin>();
    coin.coinMovement = &coinTemplate->AddComponent<CoinMovement>();
    coinTemplate->AddComponent<engine::SphereCollider>();
  }

  std::vector<Coin*> Coins() {
    std::vector<Coin*> found;
    for (const auto& root : engine.GetScene().Roots()) {
      // A destroyed root is skipped, so a coin counts as gone from the moment it is destroyed,
      // even if the scene still lists its node.
      if (!root->IsDestroyed()) root->GetComponentsInChildren(found);
    }
    return found;
  }
  Coin& OnlyCoin() {
    auto coins = Coins();
    // Throws because the method returns a reference: there is nothing to return without a coin,
    // and the ASSERT macros work only in functions returning void.
    if (coins.size() != 1) throw std::logic_error("expected one coin, found " + std::to_string(coins.size()));
    return *coins[0];
  }

  // Deals the first board and waits for its coin.
  void StartWithACoin() {
    Load();
    StartGame();
    FinishDeal();
    RunFor(nextBoardRequestDelayTime + kFlowStep);
  }

  // A sliding body like a movable tile's, standing at `position`.
  engine::KinematicBody& TileBody(engine::Vec3 position) {
    engine::Node& node = engine.GetScene().CreateNode("Tile");
    node.SetPosition(position);
    node.SetLocalScale({0.8f, 0.8f, 0.8f});
    node.AddComponent<engine::BoxCollider>();
    return node.AddComponent<engine::KinematicBody>();
  }

  // 0.2 + 0.5 + 0.1 = 0.8. The 0.4 is the template's z scale from SetUp and must change together
  // with it.
  float Expected_Y() const { return 0.4f * 0.5f + 0.5f + 0.1f; }
};

TEST_F(CoinTest, CoinWaitsForTheDelayAndTheFinishedDealThenFloatsAboveAMiddleSlot) {
  nextBoardRequestDelayTime = 0.5f;
  Load();
  StartGame();
  // Two seconds is far beyond the 0.5 s delay, so only the unfinished deal can be holding the coin
  // back.
  RunFor(2.0);
  EXPECT_TRUE(Coins().empty()) << "the deal is not complete yet";

  FinishDeal();
  platform.RunFrame();
  Coin& coin = OnlyCoin();
  const engine::Vec3 p = coin.GetNode().Position();
  EXPECT_FLOAT_EQ(Expected_Y(), p.y) << "half the coin's z scale and 0.1 above the top of an input slot";
  bool overASlot = false;
  const InputLayoutArray& middle = *board().GetInputLayoutFromLayoutPosition(LayoutPosition::Middle);
  for (const auto& slot : middle.Cells()) {
    // Exact comparison works because the coin takes the slot's x and z unchanged. Any middle slot
    // is accepted, as the test does not fix which one is chosen.
    overASlot |= slot->Position().x == p.x && slot->Position().z == p.z;
  }
  EXPECT_TRUE(overASlot);
  EXPECT_EQ(rewardAmount, coin.RewardAmount);
  EXPECT_EQ(rotateSpeed, coin.RotateSpeed());
  EXPECT_EQ(&coin.GetNode(), &coin.coinMovement->GetNode()) << "the clone animates itself, not the template";
  EXPECT_EQ(nullptr, coin.GetNode().Parent());
}

TEST_F(CoinTest, CoinAppearsOnlyOnceTheNextBoardDelayHasPassed) {
  nextBoardRequestDelayTime = 0.75f;
  Load();
  StartGame();
  FinishDeal();  // the deal is complete at once: only the delay holds the coin back
  // Stops one step short of the delay, so the next single step has to bring the coin.
  RunFor(nextBoardRequestDelayTime - kFlowStep);
  EXPECT_TRUE(Coins().empty());
  RunFor(kFlowStep);
  EXPECT_EQ(1u, Coins().size());
}

TEST_F(CoinTest, SpawnStillWaitingFromAnEarlierBoardGivesWayToTheNextOne) {
  Load();
  StartGame();  // the first board is never dealt
  RunFor(0.25);
  // The first board's spawn is still waiting for its deal here. If that wait survived the new
  // request, the deal below would release both spawns and leave two coins.
  BoardLevelHandler::OnNextBoardRequest.Raise(levels[0]);
  FinishDeal();
  RunFor(nextBoardRequestDelayTime + kFlowStep);
  EXPECT_EQ(1u, Coins().size()) << "one coin per board";
  RunFor(1.0);
  EXPECT_EQ(1u, Coins().size());

  BoardLevelHandler::OnNextBoardRequest.Raise(levels[0]);
  // No frame runs between the request and this check, so the removal must happen within the event
  // call itself.
  EXPECT_TRUE(Coins().empty()) << "the next request removes it";
}

TEST_F(CoinTest, CoinSpinsAboutItsLocalXAxisByItsSpeedEveryFrame) {
  StartWithACoin();
  engine::Node& node = OnlyCoin().GetNode();
  for (int frame = 0; frame < 5; ++frame) {
    const engine::Quat before = node.LocalRotation();
    platform.RunFrame();
    // Multiplying on the right turns the coin about its own axis. The angle is the full
    // rotateSpeed for each frame, not scaled by the frame time, and it is compared with the
    // previous frame so errors do not add up.
    const engine::Quat expected = before * engine::Quat::AxisAngle({1, 0, 0}, -rotateSpeed);
    const engine::Quat after = node.LocalRotation();
    EXPECT_NEAR(expected.x, after.x, 1e-5);
    EXPECT_NEAR(expected.y, after.y, 1e-5);
    EXPECT_NEAR(expected.z, after.z, 1e-5);
    EXPECT_NEAR(expected.w, after.w, 1e-5);
  }
}

struct RateCase {
  float rate;
  int boards;
  int minCoins;
  int maxCoins;
};

// GoogleTest finds this overload by the argument's type and uses it in failure messages; otherwise
// it would print the struct's raw bytes.
void PrintTo(const RateCase& c, std::ostream* out) {
  *out << "rate " << c.rate << " over " << c.boards << " boards: " << c.minCoins << " to " << c.maxCoins << " coins";
}

class CoinRateTest : public CoinTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(CoinRateTest, ChanceOfACoinPerBoard) {
  coinSpawnRate = GetParam().rate;
  // The fixed seed makes the 0.5 case repeatable. Forty boards average 20 coins with a standard
  // deviation of about 3.2, so the range 8 to 32 leaves nearly four deviations on each side.
  engine.GetRandom().Seed(20240611u);
  Load();
  StartGame();
  int boardsWithACoin = 0;
  for (int i = 0; i < GetParam().boards; ++i) {
    FinishDeal();
    RunFor(nextBoardRequestDelayTime + kFlowStep);
    const auto coins = Coins();
    ASSERT_LE(coins.size(), 1u) << "at most one coin per board";
    boardsWithACoin += static_cast<int>(coins.size());
    // Counted before the board is cleared, so a request raised during the clearing is not missed.
    // The wait then ends with a new board requested, which the next pass of the loop deals.
    const std::size_t before = requests.size();
    ClearBoard();
    ASSERT_TRUE(platform.RunUntil([&] { return requests.size() > before; }, 100));
    EXPECT_TRUE(Coins().empty()) << "the next request removes an uncollected coin";
  }
  EXPECT_GE(boardsWithACoin, GetParam().minCoins);
  EXPECT_LE(boardsWithACoin, GetParam().maxCoins);
}

// Rates outside 0 to 1 act like the nearest end: 2.5 gives a coin on all 6 boards and -0.5 on
// none.
INSTANTIATE_TEST_SUITE_P(Rates, CoinRateTest,
                         ::testing::Values(RateCase{1.0f, 6, 6, 6}, RateCase{2.5f, 6, 6, 6}, RateCase{-0.5f, 6, 0, 0},
                                           RateCase{0.5f, 40, 8, 32}),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                           // NamePart is needed because a test name may hold neither a point nor a
                           // minus: -0.5 over 6 boards becomes RateMinus0_5Over6Boards.
                           return "Rate" + NamePart(info.param.rate) + "Over" + std::to_string(info.param.boards) +
                                  "Boards";
                         });

TEST_F(CoinTest, SlidingTileCollectsTheCoinWhichRisesAndIsRemovedHalfASecondLater) {
  StartWithACoin();
  engine::Node& coinNode = OnlyCoin().GetNode();
  // The handle turns false once the node is destroyed, so it can be tested after the removal, when
  // coinNode is no longer valid.
  const engine::Handle<engine::Node> coinHandle = coinNode.GetHandle();
  const engine::Vec3 start = coinNode.Position();

  // A movable tile slides through the coin's cell.
  engine::Node& tileNode = TileBody({start.x - 2.0f, start.y, start.z}).GetNode();
  Tile& tile = tileNode.AddComponent<Tile>();
  tile.LayoutPosition = LayoutPosition::Left;
  TileMovement& slide = tileNode.AddComponent<TileMovement>();
  slide.MoveTime = 0.25f;
  slide.StartTask(slide.StartMoving({start.x + 2.0f, start.y, start.z}, MoveType::Success));

  const int balance = coins().Coins();
  // The sound marks the frame of the contact, from which the rise is timed below.
  ASSERT_TRUE(platform.RunUntil([&] { return Playing(sound().earnedCoin) > 0; }, 30)) << "no contact";
  const double collectedAt = Now();
  EXPECT_EQ(1, Playing(sound().earnedCoin));
  EXPECT_EQ(balance + rewardAmount, coins().Coins());
  // The reward must reach the stored preferences as well as the balance in memory.
  EXPECT_EQ(balance + rewardAmount, engine.Prefs().GetInt("ORBUL_COINS"));
  EXPECT_TRUE(coinHandle->GetComponent<CoinMovement>()->stop);

  platform.RunUntil([&] { return !coinHandle; }, 100);
  EXPECT_FALSE(coinHandle);
  // One step of tolerance, because the removal waits for the task's next resumption after the rise
  // has ended.
  EXPECT_NEAR(0.5, Now() - collectedAt, kFlowStep + 1e-9) << "the rise lasts half a second";
  EXPECT_EQ(1, Playing(sound().earnedCoin)) << "collected once";
  EXPECT_EQ(balance + rewardAmount, coins().Coins());
}

TEST_F(CoinTest, RiseIsTenUnitsInHalfASecondKeepingXAndZ) {
  StartWithACoin();
  engine::Node& node = OnlyCoin().GetNode();
  const engine::Vec3 start = node.Position();
  CoinMovement& movement = *node.GetComponent<CoinMovement>();
  // Called directly, so the rise is measured without a contact or a reward.
  movement.GoUp();
  EXPECT_TRUE(movement.stop);
  // Each step adds the frame's delta: 1/16 s of 0.5 s is one eighth of the rise. The first step ran at once.
  EXPECT_NEAR(start.y + 10.0f / 8.0f, node.Position().y, 1e-4);
  for (int step = 1; step < 8; ++step) {
    platform.RunFrame();
    // The rise is linear: step 1 expects 10 * 2 / 8 = 2.5 above the start, and step 7 the full 10.
    EXPECT_NEAR(start.y + 10.0f * static_cast<float>(step + 1) / 8.0f, node.Position().y, 1e-4) << step;
    EXPECT_FLOAT_EQ(start.x, node.Position().x);
    EXPECT_FLOAT_EQ(start.z, node.Position().z);
  }
  // At the top, the coin is removed at the task's next resumption.
  const engine::Handle<engine::Node> handle = node.GetHandle();
  platform.RunFrame();
  EXPECT_FALSE(handle);
}

TEST_F(CoinTest, TwoContactsBeforeTheCoinIsGoneCreditTwice) {
  StartWithACoin();
  const engine::Vec3 at = OnlyCoin().GetNode().Position();
  // Both bodies start three units away on opposite sides, so neither touches the coin during the
  // frame that follows.
  engine::KinematicBody& first = TileBody({at.x - 3.0f, at.y, at.z});
  engine::KinematicBody& second = TileBody({at.x + 3.0f, at.y, at.z});
  platform.RunFrame();  // the bodies' first steps, away from the coin
  const int balance = coins().Coins();
  // Both bodies are moved before the next frame runs, so the two contacts fall into that one
  // frame.
  first.SetPosition(at);
  second.SetPosition(at);
  platform.RunFrame();
  EXPECT_EQ(2, Playing(sound().earnedCoin));
  EXPECT_EQ(balance + 2 * rewardAmount, coins().Coins());
}

TEST_F(CoinTest, NextBoardRequestRemovesARisingCoinAtOnce) {
  StartWithACoin();
  const engine::Handle<engine::Node> coin = OnlyCoin().GetNode().GetHandle();
  coin->GetComponent<CoinMovement>()->GoUp();
  platform.RunFrame();
  // One frame into a half-second rise the coin still exists, so its disappearance below is due to
  // the request.
  ASSERT_TRUE(coin);
  BoardLevelHandler::OnNextBoardRequest.Raise(levels[0]);
  EXPECT_FALSE(coin);
}

TEST_F(CoinTest, FailedBoardRemovesTheCoinWithoutReward) {
  StartWithACoin();
  const engine::Handle<engine::Node> coin = OnlyCoin().GetNode().GetHandle();
  const int balance = coins().Coins();
  ReportFailedPush();
  // Ends one step before the failure pause does, which pins the removal to the end of the pause
  // rather than to the failed push.
  RunFor(setting().GameOverDelayTime() - kFlowStep);
  EXPECT_TRUE(coin) << "the coin stays through the failure pause";
  RunFor(kFlowStep);
  EXPECT_FALSE(coin);
  EXPECT_EQ(0, Playing(sound().earnedCoin));
  EXPECT_EQ(balance, coins().Coins());
}

TEST_F(CoinTest, MissingMiddleLayoutIsLoggedAndPlacesNoCoin) {
  layMiddleSlots = false;
  Load();
  StartGame();
  FinishDeal();
  // Opened after the deal, so it holds just what is logged while the spawn delay runs out.
  engine::LogCapture log;
  RunFor(nextBoardRequestDelayTime + kFlowStep);
  EXPECT_THAT(log.Lines(), ::testing::ElementsAre(engine::LogLine{engine::LogLevel::Error, "Null middleLayout"}));
  EXPECT_TRUE(Coins().empty());
}

// A template the coin needs that is not set, or a coin template without a Coin on its root, is reported and
// ends the spawn: no coin, nothing cloned, and the next board asks again.
TEST_F(CoinTest, MissingTemplateOrCoinIsReportedAndPlacesNothing) {
  // The flag coinTemplateHasCoin matters only when withCoinTemplate is true; without a template
  // the test sets nullptr.
  const struct {
    const char* name;
    bool withCoinTemplate;
    bool coinTemplateHasCoin;
    bool withInputTileTemplate;
    const char* error;
  } cases[] = {
      {"no coin template", false, true, true, "CoinSpawner: coinTemplate is not set"},
      {"coin template without a Coin", true, false, true, "CoinSpawner: the root of coinTemplate has no Coin"},
      {"no input tile template", true, true, false, "CoinSpawner: inputTileTemplate is not set"},
  };
  // The loop overwrites the fixture's templates, so the good ones are kept here and restored for
  // each case that needs them.
  const std::shared_ptr<engine::Node> goodCoin = coinTemplate;
  const std::shared_ptr<engine::Node> goodInputTile = inputTileTemplate;
  const auto coinless = std::make_shared<engine::Node>("Coinless");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    coinTemplate = c.withCoinTemplate ? (c.coinTemplateHasCoin ? goodCoin : coinless) : nullptr;
    inputTileTemplate = c.withInputTileTemplate ? goodInputTile : nullptr;
    // Reloads after the templates have changed, so that each case runs in a scene built with its
    // own set.
    ReloadScene();
    // Taken before the deal and the spawn, so a stray clone left at the root of the scene would
    // raise the later count.
    const std::size_t roots = engine.GetScene().Roots().size();
    StartGame();
    FinishDeal();
    engine::LogCapture log;
    RunFor(nextBoardRequestDelayTime + kFlowStep);
    EXPECT_THAT(log.Lines(), ::testing::ElementsAre(engine::LogLine{engine::LogLevel::Error, c.error}));
    EXPECT_TRUE(Coins().empty());
    EXPECT_EQ(roots, engine.GetScene().Roots().size()) << "nothing cloned";

    BoardLevelHandler::OnNextBoardRequest.Raise(levels[0]);
    FinishDeal();
    RunFor(nextBoardRequestDelayTime + kFlowStep);
    // The capture stays open across both boards of a case, so two lines mean one report for each.
    EXPECT_EQ(2, log.Count(engine::LogLevel::Error, c.error)) << "reported again for the next board";
    EXPECT_TRUE(Coins().empty());
  }
}

}  // namespace
}  // namespace Marrowen::testing
