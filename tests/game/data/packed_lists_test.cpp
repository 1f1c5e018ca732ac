// The lists built into the game: all six forms, each holding the complete generated list.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "HelperTable.hpp"
#include "engine/core/Log.hpp"
#include "game/data/PackedPatternLists.hpp"
#include "game/puzzle/GridGenerator.hpp"

namespace Marrowen {
namespace {

using testing_support::ListHelpers;

// Counting through an ordered map lets the result be compared with a literal: two grids solved in
// 1 step and one in 3 give {{1, 2}, {3, 1}}.
std::map<int, int> StepCounts(const GridList& grids) {
  std::map<int, int> counts;
  for (const Grid& grid : grids) ++counts[grid.SolvableSteps()];
  return counts;
}

TEST(PackedPatternLists, AllSixFormsHoldTheCompleteListsInCandidateOrder) {
  engine::Resources resources;
  RegisterPackedPatternLists(resources);
  struct Size {
    int n;
    std::size_t count;
    std::map<int, int> steps;
  };
  // The step counts of a row add up to its list size: 4 + 52 + 72 + 4 = 132 and 4 + 484 + 5724 +
  // 9968 = 16180. A change to the generator's rules has to change both figures together.
  const Size sizes[] = {{2, 132, {{1, 4}, {2, 52}, {3, 72}, {4, 4}}},
                        {3, 16180, {{1, 4}, {2, 484}, {3, 5724}, {4, 9968}}}};
  for (const Size& size : sizes) {
    const GridList generated = GridGenerator::GenerateAllSolvableGrids(size.n);
    for (const auto& kind : ListHelpers()) {
      const std::string name = std::to_string(size.n) + "x" + std::to_string(size.n) + kind.name;
      SCOPED_TRACE(name);
      engine::LogCapture log;
      std::optional<GridList> loaded;
      // The assertion ends the test when the load fails, so the dereferences of loaded below
      // always have a list.
      ASSERT_TRUE(kind.make(resources)->TryResourcesLoad(name, loaded));
      EXPECT_TRUE(log.Lines().empty());
      ASSERT_EQ(size.count, loaded->size());
      EXPECT_EQ(size.steps, StepCounts(*loaded));
      EXPECT_TRUE(*loaded == generated) << "the packed list is the generator's list, in its order";
      // A set keyed by cells alone drops repeats, so a pattern stored twice, even with different
      // step counts, would leave fewer than size.count entries.
      const std::set<Grid::Tiles> distinct = [&] {
        std::set<Grid::Tiles> cells;
        for (const Grid& grid : *loaded) cells.insert(*grid.GridTiles());
        return cells;
      }();
      EXPECT_EQ(size.count, distinct.size());
    }
  }
}

TEST(PackedPatternLists, TheFirst2x2PatternIsFourLeftCellsInOneStep) {
  engine::Resources resources;
  RegisterPackedPatternLists(resources);
  std::optional<GridList> loaded;
  ASSERT_TRUE(JsonCollectionHelper(resources).TryResourcesLoad("2x2json", loaded));
  const Grid first({LayoutPosition::Left, LayoutPosition::Left, LayoutPosition::Left, LayoutPosition::Left});
  EXPECT_EQ(first.GridTiles(), loaded->front().GridTiles());
  EXPECT_EQ(1, loaded->front().SolvableSteps());
}

}  // namespace
}  // namespace Marrowen
