// Pushes on a dealt board in the headless scene: taps through the engine's input stage, the announcement,
// the staggered slide, the end effect of a failed push, and the taps that are refused.
#include <cmath>

#include "BoardSceneFixture.hpp"
#include "SideNames.hpp"

namespace Marrowen::testing {
namespace {

using Cells = std::vector<IntVector2>;

void ExpectAt(engine::Vec3 expected, engine::Vec3 actual) {
  EXPECT_FLOAT_EQ(expected.x, actual.x);
  EXPECT_FLOAT_EQ(expected.y, actual.y);
  EXPECT_FLOAT_EQ(expected.z, actual.z);
}

class Push : public BoardSceneTest {
 protected:
  void SetUp() override {
    BoardSceneTest::SetUp();
    SetPlaying(true);
    // Left must go first: the Top tiles have to pass row 0 to reach their cells.
    DealBoard(2, PatternOfRows({{T, T}, {L, L}}));
  }
  engine::Node& TileNode(LayoutPosition side, int32_t row, int32_t column) {
    return MovableTile(side, row, column)->GetNode();
  }
  std::vector<const EffectProbe*> Effects() {
    std::vector<const EffectProbe*> effects;
    for (const auto& root : engine.GetScene().Roots()) {
      if (auto* probe = root->GetComponent<EffectProbe>(); probe && !root->IsDestroyed()) effects.push_back(probe);
    }
    return effects;
  }
  void RunUntilTime(double time) {
    ASSERT_TRUE(platform.RunUntil([&] { return Now() >= time - 1e-9; }, 1000));
  }

  // A tap on `target` pushes the two Left tiles two pitches into row 1, the first tile at once and the
  // second a move delay later, each sliding for the move time.
  void ExpectLeftPushFromATapOn(engine::Node& target) {
    engine::Node& first = TileNode(L, 1, 0);
    engine::Node& second = TileNode(L, 1, 1);
    const engine::Vec3 firstStart = first.Position(), secondStart = second.Position();
    const engine::Vec3 shift{2 * board().TileSize.x, 0, 0};

    TapOn(target);
    const double tapTime = Now();

    ASSERT_EQ(1u, pushEvents.size());
    EXPECT_EQ(MoveType::Success, pushEvents[0].moveType);
    EXPECT_EQ((Cells{{1, 0}, {1, 1}}), pushEvents[0].cells);
    EXPECT_THAT(movement().clickedLayout, ::testing::ElementsAre(L));

    RunUntilTime(tapTime + kMoveDelay - kStep);
    EXPECT_GT(first.Position().x, firstStart.x);
    ExpectAt(secondStart, second.Position());  // not started yet
    RunUntilTime(tapTime + kMoveDelay);
    EXPECT_GT(second.Position().x, secondStart.x);

    RunUntilTime(tapTime + kMoveDelay + kMoveTime + 3 * kStep);
    ExpectAt(firstStart + shift, first.Position());
    ExpectAt(secondStart + shift, second.Position());
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_TRUE(second.ActiveSelf());
    EXPECT_TRUE(Effects().empty());
    // The slide moved the physics body (the node's own body).
    const TileMovement& slid = *first.GetComponent<TileMovement>();
    ASSERT_TRUE(slid.rb);
    EXPECT_EQ(&first, &slid.rb->GetNode());
  }
};

TEST_F(Push, TapOnAnInputSlotPushesItsSide) { ExpectLeftPushFromATapOn(Slot(L, 0, 0)); }

TEST_F(Push, TapOnAMovableTilePushesItsSide) { ExpectLeftPushFromATapOn(TileNode(L, 1, 1)); }

TEST_F(Push, SecondSideIsResolvedAgainstTheCellsTheFirstFilled) {
  TapOn(Slot(L, 0, 0));
  TapOn(Slot(T, 0, 1));
  ASSERT_EQ(2u, pushEvents.size());
  EXPECT_EQ(MoveType::Success, pushEvents[1].moveType);
  EXPECT_EQ((Cells{{0, 0}, {0, 1}}), pushEvents[1].cells);
  EXPECT_THAT(movement().clickedLayout, ::testing::ElementsAre(L, T));
}

TEST_F(Push, FailedPushEndsEachTileWithTheDeathEffect) {
  engine::Node& top = TileNode(T, 0, 0);
  const engine::Vec3 topStart = top.Position();
  TapOn(Slot(T, 0, 0));  // too early: the Top tiles slide on to row 1
  ASSERT_EQ(1u, pushEvents.size());
  EXPECT_EQ(MoveType::Success, pushEvents[0].moveType);
  EXPECT_EQ((Cells{{1, 0}, {1, 1}}), pushEvents[0].cells);

  engine::Node& first = TileNode(L, 1, 0);
  engine::Node& second = TileNode(L, 1, 1);
  const engine::Vec3 firstStart = first.Position();
  TapOn(Slot(L, 0, 0));  // its first step lands on a filled cell
  const double tapTime = Now();
  ASSERT_EQ(2u, pushEvents.size());
  EXPECT_EQ(MoveType::Fail, pushEvents[1].moveType);
  EXPECT_FALSE(pushEvents[1].cells.has_value());

  RunUntilTime(tapTime + kMoveTime - kStep);
  EXPECT_TRUE(first.ActiveSelf());
  RunUntilTime(tapTime + kMoveTime + 2 * kStep);
  EXPECT_FALSE(first.ActiveSelf());  // deactivated, not destroyed
  EXPECT_FALSE(first.IsDestroyed());
  EXPECT_TRUE(second.ActiveSelf());  // started a move delay later
  RunUntilTime(tapTime + kMoveDelay + kMoveTime + 2 * kStep);
  EXPECT_FALSE(second.ActiveSelf());
  ExpectAt(firstStart, first.Position());  // a push of 0 steps does not move

  const auto effects = Effects();
  ASSERT_EQ(2u, effects.size());
  ExpectAt(firstStart, effects[0]->GetNode().Position());
  const engine::Vec3 heading = effects[0]->rotationAtCreation.Rotate({0, 0, 1});
  ExpectAt({1, 0, 0}, {std::round(heading.x * 1e5f) / 1e5f, 0, std::round(heading.z * 1e5f) / 1e5f});
  ExpectAt(topStart + engine::Vec3{0, 0, -3 * board().TileSize.y}, top.Position());
  EXPECT_TRUE(top.ActiveSelf());
}

TEST_F(Push, EmptySideCountsAsPushedWithNoCells) {
  TapOn(Slot(R, 1, 1));
  ASSERT_EQ(1u, pushEvents.size());
  EXPECT_EQ(MoveType::Success, pushEvents[0].moveType);
  EXPECT_EQ(Cells{}, pushEvents[0].cells);
  EXPECT_THAT(movement().clickedLayout, ::testing::ElementsAre(R));
}

TEST_F(Push, TapsOnTheMiddleOrAnAlreadyPushedSideAreIgnored) {
  TapOn(Slot(M, 0, 0));
  EXPECT_TRUE(pushEvents.empty());
  EXPECT_TRUE(movement().clickedLayout.empty());
  TapOn(Slot(L, 0, 0));
  TapOn(Slot(L, 1, 0));
  TapOn(TileNode(L, 1, 1));
  EXPECT_EQ(1u, pushEvents.size());
  EXPECT_THAT(movement().clickedLayout, ::testing::ElementsAre(L));
}

TEST_F(Push, TapOutsidePlayIsIgnoredAndTheSideStaysAvailable) {
  SetPlaying(false);
  TapOn(Slot(L, 0, 0));
  EXPECT_TRUE(pushEvents.empty());
  EXPECT_TRUE(movement().clickedLayout.empty());
  SetPlaying(true);
  TapOn(Slot(L, 0, 0));
  EXPECT_EQ(1u, pushEvents.size());
}

TEST_F(Push, NextBoardForgetsPushedSidesAndRefusesTapsUntilDealt) {
  TapOn(Slot(L, 0, 0));
  patterns.push_back(PatternOfRows({{L, R}, {L, R}}));
  RequestBoard(2);
  EXPECT_TRUE(movement().clickedLayout.empty());
  EXPECT_FALSE(movement().canMovable);

  platform.RunFor(1.0);  // the old tiles are cleared, the new deal is under way
  TapOn(Slot(L, 0, 0));
  EXPECT_EQ(1u, pushEvents.size());
  EXPECT_TRUE(movement().clickedLayout.empty());

  RunUntilDealt();
  EXPECT_TRUE(movement().canMovable);
  TapOn(Slot(L, 0, 0));
  ASSERT_EQ(2u, pushEvents.size());
  EXPECT_EQ(MoveType::Success, pushEvents[1].moveType);
  EXPECT_EQ((Cells{{0, 1}, {1, 1}}), pushEvents[1].cells);  // nothing in the way: on to the far column
}

TEST_F(Push, DeathEffectPointsAlongEachSidesDirectionOfTravel) {
  patterns.push_back(PatternOfRows({{T, R}, {L, B}}));
  RequestBoard(2);
  RunUntilDealt();
  const struct {
    LayoutPosition side;
    IntVector2 slot;
    engine::Vec3 travel;
  } cases[] = {{T, {0, 0}, {0, 0, -1}}, {R, {0, 1}, {-1, 0, 0}}, {L, {1, 0}, {1, 0, 0}}, {B, {1, 1}, {0, 0, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToString(c.side));
    engine::Node& node = TileNode(c.side, c.slot.x, c.slot.y);
    const std::size_t before = Effects().size();
    node.GetComponent<TileMovement>()->PlayFailedMoveEffect();
    const auto effects = Effects();
    ASSERT_EQ(before + 1, effects.size());
    const engine::Vec3 heading = effects.back()->rotationAtCreation.Rotate({0, 0, 1});
    EXPECT_NEAR(c.travel.x, heading.x, 1e-5);
    EXPECT_NEAR(c.travel.z, heading.z, 1e-5);
    ExpectAt(node.Position(), effects.back()->GetNode().Position());
    EXPECT_FALSE(node.ActiveSelf());
  }
}

}  // namespace
}  // namespace Marrowen::testing
