// The board model, the settings holder's computed values and the layout geometry, outside any scene.
#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/Node.hpp"
#include "game/board/Board.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/BoardSizeUpdater.hpp"
#include "game/board/Tile.hpp"

namespace Marrowen {
namespace {

using engine::LogLevel;
using engine::LogLine;
using ::testing::ElementsAre;

// Drives the board model directly on bare nodes, so sizes, lookups, clearing and logging show
// without any frame running. The input layouts and the movable arrays are sized by two separate
// calls, and the tests depend on both having run before a lookup result is dereferenced. The
// settings tests put the settings component beside the board on one node and link the two by hand,
// because the computed values are read through that link. Log tests open a capture right before
// the call they examine, so its lines are the only ones compared.
const LayoutPosition kSides[] = {LayoutPosition::Left, LayoutPosition::Right, LayoutPosition::Top,
                                 LayoutPosition::Bottom};
// Input layouts exist for all five values, movable arrays only for the four sides. The movable
// lookup throws for Middle, so a loop over movables must use kSides.
const LayoutPosition kLayouts[] = {LayoutPosition::Left, LayoutPosition::Right, LayoutPosition::Top,
                                   LayoutPosition::Bottom, LayoutPosition::Middle};

class BoardModel : public ::testing::Test {
 protected:
  engine::Node root{"Board"};
  Board& board = root.AddComponent<Board>();
};

// The same board is resized from 2 to 3, so the check grid has to follow a later call and not just
// the first. For n = 3 the highest index is 2.
TEST_F(BoardModel, MaxIndexFollowsTheGridSize) {
  for (int32_t n : {2, 3}) {
    board.UpdateMovablesTiles(n);
    EXPECT_EQ(n - 1, board.GridSizeMaxIndex());
    EXPECT_EQ(n, board.MiddleExistCheck.Rows());
    EXPECT_EQ(n, board.MiddleExistCheck.Columns());
  }
}

TEST_F(BoardModel, NewInputLayoutsLeaveTheGridSizeToTheNextDeal) {
  board.UpdateInputTile(2);
  board.UpdateMovablesTiles(2);
  // From here the two kinds of array differ in size on purpose: inputs are 3x3 while the movables
  // and GridSize stay 2. GridSize changes with UpdateMovablesTiles, not with UpdateInputTile.
  board.UpdateInputTile(3);
  EXPECT_EQ(2, board.GridSize);
  EXPECT_EQ(3, board.GetInputLayoutFromLayoutPosition(LayoutPosition::Top)->Rows());
  EXPECT_EQ(2, board.GetMovableTilesFromLayoutPosition(LayoutPosition::Top)->Rows());
  board.UpdateMovablesTiles(3);
  EXPECT_EQ(3, board.GridSize);
  EXPECT_EQ(3, board.GetMovableTilesFromLayoutPosition(LayoutPosition::Top)->Rows());
}

TEST_F(BoardModel, EveryLayoutHasItsOwnArrays) {
  EXPECT_EQ(nullptr, board.GetInputLayoutFromLayoutPosition(LayoutPosition::Middle));  // before the first board
  board.UpdateInputTile(3);
  board.UpdateMovablesTiles(3);
  std::vector<const InputLayoutArray*> inputs;
  // Addresses are collected rather than contents, since fresh arrays of equal size would look
  // alike. Two layouts sharing one array would let a write to one side appear on another.
  for (LayoutPosition layout : kLayouts) inputs.push_back(board.GetInputLayoutFromLayoutPosition(layout).get());
  std::vector<const MovableTilesArray*> movables;
  for (LayoutPosition side : kSides) movables.push_back(board.GetMovableTilesFromLayoutPosition(side).get());
  for (std::size_t a = 0; a < inputs.size(); ++a) {
    // Stops the test on a null entry, before it is compared with the later ones.
    ASSERT_NE(nullptr, inputs[a]);
    for (std::size_t b = a + 1; b < inputs.size(); ++b) EXPECT_NE(inputs[a], inputs[b]);
  }
  for (std::size_t a = 0; a < movables.size(); ++a) {
    ASSERT_NE(nullptr, movables[a]);
    for (std::size_t b = a + 1; b < movables.size(); ++b) EXPECT_NE(movables[a], movables[b]);
  }
}

TEST_F(BoardModel, LookupsRefuseLayoutsWithoutArrays) {
  board.UpdateInputTile(2);
  board.UpdateMovablesTiles(2);
  // The flag input picks the lookup under test. Middle appears only with false because its input
  // layout is valid, and 9 lies outside the named values, so the message carries the number
  // instead of a name.
  const struct {
    LayoutPosition value;
    bool input;
    std::string message;
  } cases[] = {
      {LayoutPosition::None, true, "Unexpected layoutPosition: None"},
      {LayoutPosition::None, false, "Unexpected layoutPosition: None"},
      {LayoutPosition::Middle, false, "Unexpected layoutPosition: Middle"},
      {static_cast<LayoutPosition>(9), true, "Unexpected layoutPosition: 9"},
  };
  for (const auto& c : cases) {
    try {
      if (c.input) {
        (void)board.GetInputLayoutFromLayoutPosition(c.value);
      } else {
        (void)board.GetMovableTilesFromLayoutPosition(c.value);
      }
      // Reached only when the lookup returned normally. Without it, a case that raises nothing
      // would pass unnoticed.
      ADD_FAILURE() << c.message << " was not raised";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(c.message, e.what());
    }
  }
}

TEST_F(BoardModel, ClearingDropsEveryReferenceButKeepsTheSizes) {
  board.UpdateInputTile(3);
  board.UpdateMovablesTiles(3);
  engine::Node slot("Slot");
  engine::Node tileNode("Tile");
  Tile& tile = tileNode.AddComponent<Tile>();
  // Each array gets one real reference first, otherwise the emptiness checks below would pass on
  // arrays that were never filled. The nodes are locals of this test and outlive the ClearAll
  // call.
  for (LayoutPosition layout : kLayouts) board.GetInputLayoutFromLayoutPosition(layout)->At(2, 1) = &slot;
  for (LayoutPosition side : kSides) board.GetMovableTilesFromLayoutPosition(side)->At(0, 2) = &tile;
  board.MiddleExistCheck.At(1, 1) = 1;

  board.ClearAll();

  for (LayoutPosition layout : kLayouts) {
    const InputLayoutArray& array = *board.GetInputLayoutFromLayoutPosition(layout);
    // Clearing must empty the cells and not shrink the arrays, so 3x3 is still expected here.
    EXPECT_EQ(3, array.Rows());
    EXPECT_EQ(3, array.Columns());
    for (const auto& cell : array.Cells()) EXPECT_FALSE(cell);
  }
  for (LayoutPosition side : kSides) {
    const MovableTilesArray& array = *board.GetMovableTilesFromLayoutPosition(side);
    EXPECT_EQ(3, array.Rows());
    for (const auto& cell : array.Cells()) EXPECT_FALSE(cell);
  }
  EXPECT_EQ(3, board.MiddleExistCheck.Rows());
  for (auto filled : board.MiddleExistCheck.Cells()) EXPECT_EQ(0, filled);
  EXPECT_EQ(3, board.GridSize);
}

TEST_F(BoardModel, DiagnosticLogsEverySlotLayoutByLayout) {
  board.UpdateInputTile(1);
  // Owns the nodes until the log call has read their positions; the layouts are handed plain
  // pointers.
  std::vector<std::unique_ptr<engine::Node>> slots;
  // Each slot gets its own x: 0.25, 1.75, 3.25, 4.75, 6.25. A layout logged under the wrong
  // heading would therefore show a wrong position. The values are exact in binary, so two decimals
  // print them without rounding.
  float x = 0.25f;
  // This is the order in which the log is expected to name the layouts, which differs from
  // kLayouts.
  for (LayoutPosition layout : {LayoutPosition::Top, LayoutPosition::Bottom, LayoutPosition::Left,
                                LayoutPosition::Right, LayoutPosition::Middle}) {
    slots.push_back(std::make_unique<engine::Node>("Slot"));
    slots.back()->SetPosition({x, 0.5f, -x});
    board.GetInputLayoutFromLayoutPosition(layout)->At(0, 0) = slots.back().get();
    x += 1.5f;
  }
  engine::LogCapture log;
  board.LogAllInputLayoutPosition();
  EXPECT_THAT(
      log.Lines(),
      ElementsAre(LogLine{LogLevel::Info, "topInputLayout:"}, LogLine{LogLevel::Info, "(0.25, 0.50, -0.25)"},
                  LogLine{LogLevel::Info, "bottomInputLayout:"}, LogLine{LogLevel::Info, "(1.75, 0.50, -1.75)"},
                  LogLine{LogLevel::Info, "leftInputLayout:"}, LogLine{LogLevel::Info, "(3.25, 0.50, -3.25)"},
                  LogLine{LogLevel::Info, "rightInputLayout:"}, LogLine{LogLevel::Info, "(4.75, 0.50, -4.75)"},
                  LogLine{LogLevel::Info, "middleInputLayout:"}, LogLine{LogLevel::Info, "(6.25, 0.50, -6.25)"}));
}

TEST_F(BoardModel, DiagnosticLogsAnArrayRowByRow) {
  board.UpdateInputTile(2);
  InputLayoutArray& array = *board.GetInputLayoutFromLayoutPosition(LayoutPosition::Middle);
  std::vector<std::unique_ptr<engine::Node>> slots;
  for (int32_t row = 0; row < 2; ++row) {
    for (int32_t column = 0; column < 2; ++column) {
      slots.push_back(std::make_unique<engine::Node>("Slot"));
      // The column goes into x and the row into z, so row 1, column 0 prints as (0.00, 0.50,
      // -1.25). Swapped loops in the logger would exchange the second and third lines.
      slots.back()->SetPosition({static_cast<float>(column), 0.5f, -static_cast<float>(row) - 0.25f});
      array.At(row, column) = slots.back().get();
    }
  }
  engine::LogCapture log;
  Board::LogTranformPosition(array);
  // [0, 0], [0, 1], then [1, 0], [1, 1]: the second index runs inside the first.
  EXPECT_THAT(
      log.Lines(),
      ElementsAre(LogLine{LogLevel::Info, "(0.00, 0.50, -0.25)"}, LogLine{LogLevel::Info, "(1.00, 0.50, -0.25)"},
                  LogLine{LogLevel::Info, "(0.00, 0.50, -1.25)"}, LogLine{LogLevel::Info, "(1.00, 0.50, -1.25)"}));
}

TEST(TileRecord, TextNamesTheLayoutAndTheCoordinate) {
  engine::Node node("Tile");
  Tile& tile = node.AddComponent<Tile>();
  tile.LayoutPosition = LayoutPosition::Bottom;
  // Two different components, so printing them in the wrong order would change the text.
  tile.Coordinate = IntVector2(2, 1);
  engine::LogCapture log;
  tile.LogData();
  EXPECT_EQ("LayoutPosition: Bottom, Coordinate: [2 : 1]", tile.ToString());
  EXPECT_THAT(log.Lines(), ElementsAre(LogLine{LogLevel::Info, "LayoutPosition: Bottom, Coordinate: [2 : 1]"}));
}

class Settings : public ::testing::Test {
 protected:
  engine::Node root{"Board"};
  BoardSetting& setting = root.AddComponent<BoardSetting>();
  Board& board = root.AddComponent<Board>();
};

// The expected values are the base delay plus one spawn delay for each tile after the first. For
// 3x3 that is 1.0 + 8 * 0.1 = 1.8, for 2x2 1.0 + 3 * 0.1 = 1.3, and a single tile adds nothing.
TEST_F(Settings, GameOverDelayWaitsForTheTilesOfAWholeDeal) {
  setting.board = &board;
  setting.gameOverDelayTime = 1.0f;
  setting.spawnDelayTime = 0.1f;
  const struct {
    int32_t n;
    float expected;
  } cases[] = {{3, 1.8f}, {2, 1.3f}, {1, 1.0f}};
  for (const auto& c : cases) {
    board.UpdateMovablesTiles(c.n);
    EXPECT_FLOAT_EQ(c.expected, setting.GameOverDelayTime()) << c.n << "x" << c.n;
  }
}

TEST_F(Settings, AbsentMovableTemplateIsRefusedWithAWarning) {
  auto first = std::make_shared<engine::Node>("Classic");
  auto second = std::make_shared<engine::Node>("Skin");
  setting.movableTileTemplate = first;
  engine::LogCapture log;

  setting.SetMovableTileTemplate(nullptr);
  EXPECT_EQ(first, setting.MovableTileTemplate());
  EXPECT_THAT(log.Lines(),
              ElementsAre(LogLine{LogLevel::Warning, "Tried to set MovableTileTemplate with a null variable"}));

  setting.SetMovableTileTemplate(second);
  EXPECT_EQ(second, setting.MovableTileTemplate());
  // The capture has been open since before the refused call, so a count still at one shows that
  // the accepted template logged nothing.
  EXPECT_EQ(1u, log.Lines().size());
}

// With s as a third of the span, the coordinates are left, left + s, left + 2s and left + 3s. For
// -2 to 4, s is 2: the top group starts at (0, 4), the middle at (0, 2), the bottom at (0, 0), the
// left at (-2, 2) and the right at (2, 2).
TEST_F(Settings, FirstSlotPositionsFormAPlusFromTheLeftBoundary) {
  struct Expected {
    float left, right, a;
    engine::Vec2 top, bottom, leftPos, rightPos, middle;
  };
  // The second case is off centre, which shows that positions are measured from the boundary and
  // not from zero. The spans 6 and 9 divide by three exactly, so the vectors can be compared for
  // equality.
  const Expected cases[] = {
      {-3, 3, 2, {-1, 3}, {-1, -1}, {-3, 1}, {1, 1}, {-1, 1}},
      {-2, 4, 2, {0, 4}, {0, 0}, {-2, 2}, {2, 2}, {0, 2}},
      {-4.5f, 4.5f, 3, {-1.5f, 4.5f}, {-1.5f, -1.5f}, {-4.5f, 1.5f}, {1.5f, 1.5f}, {-1.5f, 1.5f}},
  };
  auto& updater = root.AddComponent<BoardSizeUpdater>();
  updater.boardSetting = &setting;
  setting.board = &board;
  for (const Expected& c : cases) {
    setting.leftBoundary = c.left;
    setting.rightBoundary = c.right;
    updater.CalculateSpawnFirstPositions(board);
    SCOPED_TRACE(std::to_string(c.left) + " .. " + std::to_string(c.right));
    EXPECT_FLOAT_EQ(c.a, board.LayoutGroupSize);
    EXPECT_EQ(c.top, board.TopFirstPos);
    EXPECT_EQ(c.bottom, board.BottomFirstPos);
    EXPECT_EQ(c.leftPos, board.LeftFirstPos);
    EXPECT_EQ(c.rightPos, board.RightFirstPos);
    EXPECT_EQ(c.middle, board.MidFirstPos);
  }
}

}  // namespace
}  // namespace Marrowen
