/*
 * Fixes the numeric values, names and pairings of the position enumeration. One list in value
 * order feeds the tests, so an entry's index is also its expected stored value and the index of
 * its name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/puzzle/LayoutPosition.hpp"

namespace {

using Marrowen::LayoutPosition;
using Marrowen::LayoutPositionExtension;

// Keep this in ascending value order: the tests for stored values and for names match it by index.
const std::vector<LayoutPosition> kAll{LayoutPosition::None, LayoutPosition::Left,   LayoutPosition::Right,
                                       LayoutPosition::Top,  LayoutPosition::Bottom, LayoutPosition::Middle};

TEST(LayoutPosition, StoredValuesAreFixed) {
  const std::vector<int32_t> expected{0, 1, 2, 3, 4, 5};
  std::vector<int32_t> values;
  for (LayoutPosition position : kAll) values.push_back(static_cast<int32_t>(position));
  EXPECT_EQ(values, expected);
  EXPECT_EQ(sizeof(LayoutPosition), 4u);
}

TEST(LayoutPosition, SelectableSidesInEnumerationOrder) {
  const auto& selectable = LayoutPositionExtension::selectableLayoutPositions();
  EXPECT_EQ(selectable, (std::vector<LayoutPosition>{LayoutPosition::Left, LayoutPosition::Right, LayoutPosition::Top,
                                                     LayoutPosition::Bottom}));
  // One list for the whole process.
  EXPECT_EQ(&selectable, &LayoutPositionExtension::selectableLayoutPositions());
}

TEST(LayoutPosition, OppositeOnlyForTheTwoAxes) {
  // States the four true pairs on their own, so the result is not compared with itself. Both
  // directions are listed because the relation is symmetric.
  auto expected = [](LayoutPosition a, LayoutPosition b) {
    using P = LayoutPosition;
    return (a == P::Left && b == P::Right) || (a == P::Right && b == P::Left) || (a == P::Top && b == P::Bottom) ||
           (a == P::Bottom && b == P::Top);
  };
  int trueCount = 0;
  for (LayoutPosition a : kAll) {
    for (LayoutPosition b : kAll) {
      const bool opposite = LayoutPositionExtension::IsOppositeOf(a, b);
      EXPECT_EQ(opposite, expected(a, b)) << ToString(a) << " / " << ToString(b);
      trueCount += opposite ? 1 : 0;
    }
  }
  // Of the 36 ordered pairs only Left/Right and Top/Bottom count, each in both directions.
  EXPECT_EQ(trueCount, 4);
  EXPECT_FALSE(LayoutPositionExtension::IsOppositeOf(LayoutPosition::None, LayoutPosition::None));
  EXPECT_FALSE(LayoutPositionExtension::IsOppositeOf(LayoutPosition::Middle, LayoutPosition::Middle));
  EXPECT_TRUE(LayoutPositionExtension::IsOppositeOf(LayoutPosition::Top, LayoutPosition::Bottom));
}

TEST(LayoutPosition, NamesRoundTrip) {
  const std::vector<std::string> names{"None", "Left", "Right", "Top", "Bottom", "Middle"};
  for (std::size_t i = 0; i < kAll.size(); ++i) {
    // ToString is found through its argument's namespace, while ParseLayoutPosition takes a string
    // and has to be qualified.
    EXPECT_EQ(ToString(kAll[i]), names[i]);
    EXPECT_EQ(Marrowen::ParseLayoutPosition(names[i]), kAll[i]);
  }
  // A value without a name is printed as its number. Parsing is case-sensitive and returns nullopt
  // for unknown text instead of throwing.
  EXPECT_EQ(ToString(static_cast<LayoutPosition>(9)), "9");
  EXPECT_EQ(Marrowen::ParseLayoutPosition("left"), std::nullopt);
  EXPECT_EQ(Marrowen::ParseLayoutPosition(""), std::nullopt);
}

}  // namespace
