/*
 * Tests the helpers that work on two-dimensional arrays: isolating one value, merging one array
 * into another, and counting free lines from each edge. Cutting returns a new array and leaves its
 * source alone, whereas filling changes its first argument in place. Free lines are counted on
 * arrays of references, where null means an empty cell.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PuzzleTestHelpers.hpp"
#include "game/puzzle/MathExtension.hpp"

namespace {

using Marrowen::Array2D;
using Marrowen::LayoutPosition;
using Marrowen::MathExtension;
using puzzle_test::Cells;
using puzzle_test::RowsText;

TEST(CutSpecificValue, KeepsOnlyTheValue) {
  const Array2D<LayoutPosition> source = Cells("LLT/BLR/TTL");
  const auto cut = MathExtension::CutSpecificValue(source, LayoutPosition::Left);
  EXPECT_EQ(RowsText(cut), "LLN/NLN/NNL");
  EXPECT_EQ(RowsText(MathExtension::CutSpecificValue(source, LayoutPosition::Top)), "NNT/NNN/TTN");
  EXPECT_EQ(RowsText(MathExtension::CutSpecificValue(source, LayoutPosition::Middle)), "NNN/NNN/NNN");
  EXPECT_EQ(RowsText(source), "LLT/BLR/TTL");  // unchanged

  const Array2D<LayoutPosition> wide = Cells("LTL");
  // The result keeps the shape of the source, here 1 by 3, so the array need not be square.
  const auto wideCut = MathExtension::CutSpecificValue(wide, LayoutPosition::Top);
  EXPECT_EQ(wideCut.Rows(), 1);
  EXPECT_EQ(wideCut.Columns(), 3);
  EXPECT_EQ(RowsText(wideCut), "NTN");
}

TEST(FillEmptyPlace, FillsOnlyEmptyCells) {
  Array2D<LayoutPosition> placed = Cells("LN/NT");
  const Array2D<LayoutPosition> offered = Cells("RB/NB");
  Array2D<LayoutPosition>& result = MathExtension::FillEmptyPlace(placed, offered);
  // The returned reference is the first argument itself, so the caller's array is already filled.
  EXPECT_EQ(&result, &placed);
  EXPECT_EQ(RowsText(placed), "LB/NT");  // filled cells kept, empty cells take the offer, empty offers ignored
  EXPECT_EQ(RowsText(offered), "RB/NB");
}

TEST(FillEmptyPlace, LargerTargetIsReadWithinTheSource) {
  Array2D<LayoutPosition> placed = Cells("NN");
  // The array being filled sets the loop limits: only row 0, columns 0 and 1 of the offer are
  // read, and its B and its second row are ignored.
  MathExtension::FillEmptyPlace(placed, Cells("LTB/RRR"));
  EXPECT_EQ(RowsText(placed), "LT");
}

TEST(FillEmptyPlace, SmallerTargetThrows) {
  Array2D<LayoutPosition> placed = Cells("NN/NN");
  // Here the offer has no row 1 although the filled array does, so the read throws.
  EXPECT_THROW(MathExtension::FillEmptyPlace(placed, Cells("LL")), std::out_of_range);
}

// Free lines on each edge of a square array of object references.
TEST(FreeLines, CountEmptyLinesFromEachEdge) {
  // Only the address of this variable matters; it marks a cell as occupied.
  int object = 0;
  struct Case {
    int32_t n;
    std::vector<std::pair<int32_t, int32_t>> objects;
    int32_t fromLeft, fromRight, fromTop, fromBottom;
  };
  // For an object at row 1, column 2 of a 3 by 3 array, columns 0 and 1 are free from the left,
  // none from the right, and one row each from the top and the bottom. With no object, each count
  // equals n.
  const Case cases[] = {
      {3, {{1, 2}}, 2, 0, 1, 1}, {3, {}, 3, 3, 3, 3},
      {3, {{0, 0}}, 0, 2, 0, 2}, {3, {{2, 0}, {0, 1}}, 0, 1, 0, 0},
      {2, {{1, 1}}, 1, 0, 1, 0}, {1, {{0, 0}}, 0, 0, 0, 0},
      {0, {}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Cells that are not listed must start as null, or the counts would stop too early.
    Array2D<const int*> cells(c.n, c.n);
    for (const auto& [row, column] : c.objects) cells(row, column) = &object;
    EXPECT_EQ(MathExtension::GetFreeColumnFromLeft(cells), c.fromLeft) << c.n;
    EXPECT_EQ(MathExtension::GetFreeColumnFromRight(cells), c.fromRight) << c.n;
    EXPECT_EQ(MathExtension::GetFreeRowFromTop(cells), c.fromTop) << c.n;
    EXPECT_EQ(MathExtension::GetFreeRowFromBottom(&cells), c.fromBottom) << c.n;
  }
}

// The count only needs elements that can be tested for null, so shared pointers work like raw
// ones.
TEST(FreeLines, WorkWithOwningReferences) {
  Array2D<std::shared_ptr<int>> cells(3, 3);
  cells(1, 2) = std::make_shared<int>(1);
  EXPECT_EQ(MathExtension::GetFreeColumnFromLeft(cells), 2);
  EXPECT_EQ(MathExtension::GetFreeColumnFromRight(cells), 0);
}

TEST(FreeLines, MissingArrayThrows) {
  const Array2D<const int*>* none = nullptr;
  EXPECT_THROW(MathExtension::GetFreeColumnFromLeft(none), std::invalid_argument);
  EXPECT_THROW(MathExtension::GetFreeColumnFromRight(none), std::invalid_argument);
  EXPECT_THROW(MathExtension::GetFreeRowFromTop(none), std::invalid_argument);
  EXPECT_THROW(MathExtension::GetFreeRowFromBottom(none), std::invalid_argument);
}

TEST(FreeLines, RowCountBoundsBothLoops) {
  int object = 0;
  // Three rows make the search go on to column 2 once columns 0 and 1 prove empty, and that column
  // does not exist.
  Array2D<const int*> tall(3, 2);  // fewer columns than rows: the column reads run past the array
  EXPECT_THROW(MathExtension::GetFreeColumnFromLeft(tall), std::out_of_range);
  Array2D<const int*> wide(1, 3);  // an object outside the first `row count` columns is not seen
  wide(0, 2) = &object;
  // With one row only column 0 is examined, so the object in column 2 goes unnoticed and both
  // counts are 1.
  EXPECT_EQ(MathExtension::GetFreeColumnFromLeft(wide), 1);
  EXPECT_EQ(MathExtension::GetFreeRowFromTop(wide), 1);
}

}  // namespace
