// Without a pattern source of its own the spawner deals from the shared pattern provider.
#include <algorithm>

#include "BoardSceneFixture.hpp"
#include "game/data/PackedPatternLists.hpp"
#include "game/levels/BoardDataProvider.hpp"

namespace Marrowen::testing {
namespace {

class ProviderDeal : public BoardSceneTest {
 protected:
  void SetUp() override {
    RegisterPackedPatternLists(resources);
    engine.SetResources(resources);
    BoardSceneTest::SetUp();
    spawner().patternSource = nullptr;
    engine.GetScene().CreateNode("Provider").AddComponent<BoardDataProvider>();
    platform.RunFrame();  // the provider loads its lists on start
  }
  // The engine outlives this fixture's resources: hand it back the packed ones.
  ~ProviderDeal() override { engine.SetResources(engine::PackedResources()); }

  // The pattern on the board, read back from where the tiles were dealt.
  Grid DealtPattern(int32_t n) {
    Array2D<LayoutPosition> cells(n, n);
    for (LayoutPosition side : LayoutPositionExtension::selectableLayoutPositions()) {
      const MovableTilesArray& tiles = *board().GetMovableTilesFromLayoutPosition(side);
      for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
          if (tiles(i, j)) cells(i, j) = side;
        }
      }
    }
    return Grid(cells);
  }

  engine::Resources resources;
};

TEST_F(ProviderDeal, DealsAPatternOfTheLevelsSizeFromTheProvidersList) {
  const BoardDataProvider& provider = *BoardDataProvider::Instance();
  for (int32_t n : {3, 2}) {
    RequestBoard(n);
    RunUntilDealt();
    const Grid dealt = DealtPattern(n);
    const auto& list = n == 2 ? *provider.AllSolvable2x2Grids() : *provider.AllSolvable3x3Grids();
    const bool listed =
        std::any_of(list.begin(), list.end(), [&](const Grid& grid) { return grid.GridTiles() == dealt.GridTiles(); });
    EXPECT_TRUE(listed) << dealt.ToString();
    EXPECT_EQ(static_cast<std::size_t>(n * n), spawner().spawnedMovableTiles.size());
  }
}

}  // namespace
}  // namespace Marrowen::testing
