// The spawner on the headless platform: where slots and tiles appear, and when, for first boards, boards
// of the same and of another grid size, broken patterns and overlapping clears.
#include <functional>

#include "BoardSceneFixture.hpp"
#include "SideNames.hpp"
#include "engine/core/Log.hpp"

namespace Marrowen::testing {
namespace {

using engine::LogLevel;

class SpawnerTimeline : public BoardSceneTest {
 protected:
  // Runs frame by frame until `count` reaches `target`: the game time of every unit of change.
  std::vector<double> TrackChanges(const std::function<std::size_t()>& count, std::size_t target) {
    std::vector<double> times;
    std::size_t last = count();
    for (int frame = 0; last != target && frame < 2000; ++frame) {
      platform.RunFrame();
      const std::size_t now = count();
      const std::size_t change = now > last ? now - last : last - now;
      for (std::size_t k = 0; k < change; ++k) times.push_back(Now());
      last = now;
    }
    EXPECT_EQ(target, last);
    return times;
  }
  std::size_t Placed() { return spawner().spawnedMovableTiles.size(); }
  static std::vector<double> Paced(double first, double pitch, int count) {
    std::vector<double> times;
    for (int k = 0; k < count; ++k) times.push_back(first + pitch * k);
    return times;
  }
  static void ExpectTimes(const std::vector<double>& expected, const std::vector<double>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(expected[k], actual[k], 1e-9) << "change " << k;
  }
  std::vector<InputEvent> EventsFrom(std::size_t first) const {
    return {inputEvents.begin() + static_cast<std::ptrdiff_t>(first), inputEvents.end()};
  }
  // Tiles of the deal under way: the filled entries of the board's (fresh) movable-tile arrays.
  std::size_t Dealt() {
    std::size_t count = 0;
    for (LayoutPosition side : {L, R, T, B}) {
      for (const auto& entry : board().GetMovableTilesFromLayoutPosition(side)->Cells()) count += entry ? 1 : 0;
    }
    return count;
  }

  // The spawner's scaling: the slot pitch times the template's own scale, less half the gap; a slot keeps
  // the template's height, a tile's height follows its width and the tile stands on its slot.
  static void ExpectSlotScale(const engine::Node& slot, engine::Vec2 pitch) {
    EXPECT_FLOAT_EQ(pitch.x * kSlotScale.x - kGap * 0.5f, slot.LocalScale().x);
    EXPECT_FLOAT_EQ(kSlotScale.y, slot.LocalScale().y);
    EXPECT_FLOAT_EQ(pitch.y * kSlotScale.z - kGap * 0.5f, slot.LocalScale().z);
    EXPECT_FLOAT_EQ(kSlotScale.y * 0.5f, slot.Position().y);  // resting on y = 0
  }
  static void ExpectTileScale(const engine::Node& tile, engine::Vec2 pitch) {
    const float width = pitch.x * kTileScale.x - kGap * 0.5f;
    EXPECT_FLOAT_EQ(width, tile.LocalScale().x);
    EXPECT_FLOAT_EQ(width, tile.LocalScale().y);
    EXPECT_FLOAT_EQ(pitch.y * kTileScale.z - kGap * 0.5f, tile.LocalScale().z);
    EXPECT_FLOAT_EQ(kSlotScale.y + width * 0.5f, tile.Position().y);
  }

  const Grid kTopOverLeft = PatternOfRows({{T, T}, {L, L}});
  const Grid kFourSides = PatternOfRows({{T, R}, {L, B}});
};

TEST_F(SpawnerTimeline, FirstBoardLaysOutSlotsThenDealsOneTilePerDelay) {
  patterns.push_back(kTopOverLeft);
  const double t0 = Now();
  RequestBoard(2);

  // Inside the request: the deal is announced, each layout has its first slot, no clear was needed.
  ASSERT_EQ(1u, inputEvents.size());
  EXPECT_FALSE(inputEvents[0].value);
  EXPECT_EQ(5u, spawner().spawnedInputLayoutTiles.size());
  EXPECT_TRUE(spawner().isSpawningInputLayout);
  EXPECT_FALSE(spawner().isClearingFlag);
  EXPECT_EQ(0u, Placed());
  EXPECT_EQ(2, board().GridSize);
  EXPECT_EQ(2, spawner().currentGridSize);

  const double half = kSpawnDelay * 0.5;
  const double dealStart = t0 + 4 * half;  // n * n slots per layout, half a spawn delay apart
  ExpectTimes(Paced(dealStart, kSpawnDelay, 4), TrackChanges([this] { return Placed(); }, 4));
  EXPECT_EQ(20u, spawner().spawnedInputLayoutTiles.size());
  RunUntilDealt();
  ASSERT_EQ(2u, inputEvents.size());
  EXPECT_TRUE(inputEvents[1].value);
  EXPECT_NEAR(dealStart + 4 * kSpawnDelay, inputEvents[1].time, 1e-9);  // a delay after the last tile too
  EXPECT_EQ(4u, inputEvents[1].tilesPlaced);
}

TEST_F(SpawnerTimeline, SlotsFormAPlusOfLayoutsAroundTheMiddle) {
  DealBoard(2, kTopOverLeft);
  const float pitch = board().LayoutGroupSize / 2;
  EXPECT_FLOAT_EQ(1.0f, pitch);
  const engine::Vec2 square{pitch, pitch};
  EXPECT_EQ(square, board().TileSize);
  const struct {
    LayoutPosition layout;
    engine::Vec2 first;
  } layouts[] = {{T, board().TopFirstPos},
                 {B, board().BottomFirstPos},
                 {L, board().LeftFirstPos},
                 {R, board().RightFirstPos},
                 {M, board().MidFirstPos}};
  const engine::Node* holder = setting().inputTilesHolder.Get();
  for (const auto& layout : layouts) {
    for (int32_t i = 0; i < 2; ++i) {
      for (int32_t j = 0; j < 2; ++j) {
        SCOPED_TRACE(ToString(layout.layout) + " " + IntVector2(i, j).ToString());
        engine::Node& slot = Slot(layout.layout, i, j);
        const engine::Vec3 p = slot.Position();
        EXPECT_FLOAT_EQ(layout.first.x + j * pitch, p.x);  // columns towards +x
        EXPECT_FLOAT_EQ(kSlotHeight * 0.5f, p.y);          // resting on y = 0
        EXPECT_FLOAT_EQ(layout.first.y - i * pitch, p.z);  // rows towards -z
        EXPECT_FLOAT_EQ(pitch * kSlotScale.x - kGap * 0.5f, slot.LocalScale().x);
        EXPECT_FLOAT_EQ(kSlotHeight, slot.LocalScale().y);
        EXPECT_FLOAT_EQ(pitch * kSlotScale.z - kGap * 0.5f, slot.LocalScale().z);
        EXPECT_EQ(holder, slot.Parent());
        const Tile& tile = *slot.GetComponent<Tile>();
        EXPECT_EQ(layout.layout, tile.LayoutPosition);
        EXPECT_EQ(IntVector2(i, j), tile.Coordinate);
      }
    }
  }
  // The layouts touch: the Top layout's last row sits one pitch above the Middle's first row.
  EXPECT_FLOAT_EQ(Slot(M, 0, 0).Position().z + pitch, Slot(T, 1, 0).Position().z);
  EXPECT_FLOAT_EQ(Slot(M, 0, 0).Position().x - pitch, Slot(L, 0, 1).Position().x);
  EXPECT_FLOAT_EQ(Slot(M, 0, 1).Position().x + pitch, Slot(R, 0, 0).Position().x);
  EXPECT_FLOAT_EQ(Slot(M, 1, 0).Position().z - pitch, Slot(B, 0, 0).Position().z);
}

TEST_F(SpawnerTimeline, EachMiddleCellGetsATileOnTheSameSlotOfItsSide) {
  DealBoard(2, kFourSides);
  const float width = board().TileSize.x * kTileScale.x - kGap * 0.5f;
  const LayoutPosition expected[2][2] = {{T, R}, {L, B}};
  for (int32_t i = 0; i < 2; ++i) {
    for (int32_t j = 0; j < 2; ++j) {
      const LayoutPosition side = expected[i][j];
      SCOPED_TRACE(ToString(side));
      Tile* tile = MovableTile(side, i, j);
      ASSERT_NE(nullptr, tile);
      EXPECT_EQ(side, tile->LayoutPosition);
      EXPECT_EQ(IntVector2(i, j), tile->Coordinate);
      const engine::Node& node = tile->GetNode();
      EXPECT_EQ(setting().movableTilesHolder.Get(), node.Parent());
      EXPECT_FLOAT_EQ(Slot(side, i, j).Position().x, node.Position().x);
      EXPECT_FLOAT_EQ(Slot(side, i, j).Position().z, node.Position().z);
      // Height follows the width; the tile stands on top of its slot.
      EXPECT_FLOAT_EQ(width, node.LocalScale().x);
      EXPECT_FLOAT_EQ(width, node.LocalScale().y);
      EXPECT_FLOAT_EQ(board().TileSize.y * kTileScale.z - kGap * 0.5f, node.LocalScale().z);
      EXPECT_FLOAT_EQ(kSlotHeight + width * 0.5f, node.Position().y);
      // Nothing else of that side's array is filled.
      int filled = 0;
      for (const auto& entry : board().GetMovableTilesFromLayoutPosition(side)->Cells()) filled += entry ? 1 : 0;
      EXPECT_EQ(1, filled);
    }
  }
  EXPECT_EQ(4u, spawner().spawnedMovableTiles.size());
}

TEST_F(SpawnerTimeline, SideThePatternNeverNamesKeepsItsSlotsButGetsNoTile) {
  DealBoard(2, kTopOverLeft);
  for (LayoutPosition side : {R, B}) {
    for (const auto& entry : board().GetMovableTilesFromLayoutPosition(side)->Cells()) EXPECT_FALSE(entry);
    for (const auto& slot : board().GetInputLayoutFromLayoutPosition(side)->Cells()) EXPECT_TRUE(slot);
  }
}

TEST_F(SpawnerTimeline, SameSizeKeepsTheSlotsAndReplacesTheTilesOneByOne) {
  DealBoard(2, kTopOverLeft);
  const BoardSpawner::NodeList slots = spawner().spawnedInputLayoutTiles;
  const InputLayoutPtr topLayout = board().GetInputLayoutFromLayoutPosition(T);
  const BoardSpawner::NodeList oldTiles = spawner().spawnedMovableTiles;
  const engine::Vec2 tileSize = board().TileSize;

  patterns.push_back(kFourSides);
  const double t1 = Now();
  const std::size_t first = inputEvents.size();
  RequestBoard(2);

  ASSERT_EQ(1u, EventsFrom(first).size());
  EXPECT_FALSE(EventsFrom(first)[0].value);  // announced before anything is cleared
  EXPECT_EQ(4u, EventsFrom(first)[0].tilesPlaced);
  EXPECT_EQ(4u, EventsFrom(first)[0].liveTiles);  // no old tile destroyed yet
  EXPECT_EQ(3u, LiveNodes(oldTiles));             // the first old tile goes at once
  EXPECT_EQ(topLayout, board().GetInputLayoutFromLayoutPosition(T));
  EXPECT_EQ(tileSize, board().TileSize);

  ExpectTimes(Paced(t1 + kDestroyDelay, kDestroyDelay, 3), TrackChanges([&] { return LiveNodes(oldTiles); }, 0));
  const double dealStart = t1 + 4 * kDestroyDelay;  // the clear ends a destroy delay after its last tile
  ExpectTimes(Paced(dealStart, kSpawnDelay, 4), TrackChanges([this] { return Dealt(); }, 4));
  RunUntilDealt();

  EXPECT_EQ(slots, spawner().spawnedInputLayoutTiles);
  EXPECT_EQ(20u, LiveNodes(slots));
  const auto events = EventsFrom(first);
  ASSERT_EQ(2u, events.size());  // never true in between
  EXPECT_TRUE(events[1].value);
  EXPECT_NEAR(dealStart + 4 * kSpawnDelay, events[1].time, 1e-9);
}

TEST_F(SpawnerTimeline, OtherSizeSwapsTheSlotsAtOnceAndDealsWhenBothAreDone) {
  DealBoard(2, kTopOverLeft);
  const BoardSpawner::NodeList oldSlots = spawner().spawnedInputLayoutTiles;

  patterns.push_back(PatternOfRows({{T, T, T}, {L, L, L}, {B, B, B}}));
  const double t1 = Now();
  RequestBoard(3);

  EXPECT_EQ(0u, LiveNodes(oldSlots));  // all at once
  EXPECT_EQ(5u, spawner().spawnedInputLayoutTiles.size());
  EXPECT_FLOAT_EQ(board().LayoutGroupSize / 3, board().TileSize.x);
  EXPECT_EQ(3, board().GridSize);
  EXPECT_EQ(3, spawner().currentGridSize);
  EXPECT_TRUE(spawner().isClearingFlag);
  EXPECT_TRUE(spawner().isSpawningInputLayout);

  // The clear (4 tiles) ends first; the slots (9 per layout, half a delay apart) end later and decide.
  const double dealStart = t1 + 9 * kSpawnDelay * 0.5;
  ASSERT_GT(dealStart, t1 + 4 * kDestroyDelay);
  ExpectTimes(Paced(dealStart, kSpawnDelay, 9), TrackChanges([this] { return Dealt(); }, 9));
  RunUntilDealt();
  EXPECT_EQ(45u, LiveNodes(spawner().spawnedInputLayoutTiles));
  EXPECT_NEAR(dealStart + 9 * kSpawnDelay, inputEvents.back().time, 1e-9);
  EXPECT_EQ(IntVector2(2, 2), MovableTile(B, 2, 2)->Coordinate);

  // The scaling follows the new pitch.
  const engine::Vec2 pitch = board().TileSize;
  for (const auto& slot : spawner().spawnedInputLayoutTiles) ExpectSlotScale(*slot, pitch);
  for (const auto& tile : spawner().spawnedMovableTiles) ExpectTileScale(*tile, pitch);
}

TEST_F(SpawnerTimeline, PatternCellWithoutASideStopsTheDeal) {
  patterns.push_back(PatternOfRows({{L, LayoutPosition::None}, {L, L}}));
  engine::LogCapture log;
  RequestBoard(2);
  platform.RunFor(4.0);

  EXPECT_EQ(1u, Placed());  // the cell before the bad one
  ASSERT_EQ(1u, inputEvents.size());
  EXPECT_FALSE(inputEvents[0].value);
  EXPECT_EQ(1, log.Count(LogLevel::Error, "Unexpected layoutPosition: None"));
}

TEST_F(SpawnerTimeline, NoPatternToDealIsLogged) {
  engine::LogCapture log;
  RequestBoard(2);
  platform.RunFor(2.0);
  EXPECT_EQ(0u, Placed());
  EXPECT_EQ(1u, inputEvents.size());
  EXPECT_EQ(1, log.Count(LogLevel::Error, "No pattern to deal for a grid size of 2."));
}

TEST_F(SpawnerTimeline, LaterOfTwoClearsOfOneListStopsAtTheFirstGoneTile) {
  DealBoard(2, kTopOverLeft);
  patterns.push_back(kFourSides);
  const double t1 = Now();
  RequestBoard(2);
  platform.RunFrames(2);

  spawner().StartTask(spawner().ClearTask(spawner().spawnedMovableTiles));
  EXPECT_EQ(4u, spawner().spawnedMovableTiles.size());  // the later clear did not empty the list
  EXPECT_TRUE(spawner().isClearingFlag);

  // The earlier clear carries on at its pace, empties the list and lowers the flag; the deal follows.
  ASSERT_TRUE(platform.RunUntil([this] { return !spawner().isClearingFlag; }, 200));
  EXPECT_NEAR(t1 + 4 * kDestroyDelay, Now(), 1e-9);
  EXPECT_EQ(1u, Placed());  // the list was emptied and the deal began in that same frame
  const double dealStart = Now();
  ExpectTimes(Paced(dealStart + kSpawnDelay, kSpawnDelay, 3), TrackChanges([this] { return Dealt(); }, 4));
  EXPECT_FALSE(spawner().isClearingFlag);
  RunUntilDealt();
  EXPECT_EQ(4u, LiveNodes(spawner().spawnedMovableTiles));
}

TEST_F(SpawnerTimeline, ClearAllRemovesEverythingAndTheNextBoardLaysOutFreshSlots) {
  DealBoard(2, kTopOverLeft);
  const BoardSpawner::NodeList oldSlots = spawner().spawnedInputLayoutTiles;
  const BoardSpawner::NodeList oldTiles = spawner().spawnedMovableTiles;

  spawner().ClearAll();
  EXPECT_EQ(0, spawner().currentGridSize);
  ASSERT_TRUE(platform.RunUntil([&] { return LiveNodes(oldSlots) == 0 && LiveNodes(oldTiles) == 0; }, 2000));
  // Both lists are emptied when their clears end; the flag is down only after the longer one.
  ASSERT_TRUE(platform.RunUntil(
      [this] { return spawner().spawnedInputLayoutTiles.empty() && spawner().spawnedMovableTiles.empty(); }, 200));
  EXPECT_FALSE(spawner().isClearingFlag);

  DealBoard(2, kFourSides);  // same size, yet fresh slots
  EXPECT_EQ(20u, LiveNodes(spawner().spawnedInputLayoutTiles));
  EXPECT_EQ(4u, LiveNodes(spawner().spawnedMovableTiles));
}

TEST_F(SpawnerTimeline, BoardRequestedDuringClearAllWaitsForBothClearsAndKeepsItsSlots) {
  DealBoard(2, kTopOverLeft);
  const BoardSpawner::NodeList oldSlots = spawner().spawnedInputLayoutTiles;
  const BoardSpawner::NodeList oldTiles = spawner().spawnedMovableTiles;

  const double t1 = Now();
  spawner().ClearAll();
  patterns.push_back(kFourSides);
  RequestBoard(2);
  EXPECT_TRUE(spawner().isClearingFlag);

  // The short clear of the 4 tiles ends first; the clear of the 20 old slots still runs, so the flag stays up.
  ASSERT_TRUE(platform.RunUntil([&] { return LiveNodes(oldTiles) == 0; }, 200));
  platform.RunFor(kDestroyDelay);
  EXPECT_TRUE(spawner().isClearingFlag);
  EXPECT_EQ(20u, spawner().spawnedInputLayoutTiles.size()) << "no new slot while the old ones are cleared";
  for (const auto& slot : board().GetInputLayoutFromLayoutPosition(M)->Cells()) EXPECT_FALSE(slot);

  // The new slots are laid out once the slot clear has ended, and the deal follows them.
  const double slotsStart = t1 + 20 * kDestroyDelay;
  const double dealStart = slotsStart + 4 * kSpawnDelay * 0.5;
  ExpectTimes(Paced(dealStart, kSpawnDelay, 4), TrackChanges([this] { return Dealt(); }, 4));
  RunUntilDealt();
  EXPECT_EQ(0u, LiveNodes(oldSlots));
  EXPECT_EQ(20u, spawner().spawnedInputLayoutTiles.size());
  EXPECT_EQ(20u, LiveNodes(spawner().spawnedInputLayoutTiles));
  for (LayoutPosition layout : {T, B, L, R, M}) {
    for (const auto& slot : board().GetInputLayoutFromLayoutPosition(layout)->Cells()) EXPECT_TRUE(slot);
  }
  EXPECT_EQ(4u, LiveNodes(spawner().spawnedMovableTiles));
  EXPECT_FALSE(spawner().isClearingFlag);
  EXPECT_TRUE(inputEvents.back().value);
}

// A template that is not set, or whose root has no Tile, is reported by the task that needs it, which ends:
// no clone of it is left in the scene and the board is not announced as dealt.
TEST_F(SpawnerTimeline, MissingOrTilelessTemplateIsReportedAndEndsTheTask) {
  const auto tileless = std::make_shared<engine::Node>("NoTile");
  const struct {
    const char* name;
    bool inputTemplate;  // which template is broken
    NodeTemplate replacement;
    const char* error;
    int errors;  // one per task: five layout tasks, one deal
  } cases[] = {
      {"input slot, not set", true, nullptr, "BoardSpawner: inputTileTemplate is not set", 5},
      {"input slot, no Tile", true, tileless, "BoardSpawner: the root of inputTileTemplate has no Tile", 5},
      {"movable tile, not set", false, nullptr, "BoardSpawner: movableTileTemplate is not set", 1},
      {"movable tile, no Tile", false, tileless, "BoardSpawner: the root of movableTileTemplate has no Tile", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine.Scenes().LoadScene("Board");
    platform.RunFrame();
    inputEvents.clear();
    patterns.clear();
    (c.inputTemplate ? setting().inputTileTemplate : setting().movableTileTemplate) = c.replacement;
    patterns.push_back(kTopOverLeft);
    engine::LogCapture log;
    RequestBoard(2);
    platform.RunFor(4.0);

    EXPECT_EQ(c.errors, log.Count(LogLevel::Error, c.error));
    EXPECT_EQ(static_cast<std::size_t>(c.errors), log.Lines().size());
    EXPECT_EQ(c.inputTemplate ? 0u : 20u, setting().inputTilesHolder->Children().size());
    EXPECT_EQ(0u, setting().movableTilesHolder->Children().size());
    EXPECT_EQ(0u, Placed());
    ASSERT_EQ(1u, inputEvents.size());
    EXPECT_FALSE(inputEvents[0].value);
  }
}

TEST_F(SpawnerTimeline, SpawnerWithoutAnInputTileTemplateReportsItOnStart) {
  engine::Node& other = engine.GetScene().CreateNode("OtherBoard");
  other.SetActive(false);
  auto& otherSetting = other.AddComponent<BoardSetting>();
  otherSetting.board = &board();
  other.AddComponent<BoardSpawner>().boardSetting = &otherSetting;
  engine::LogCapture log;
  other.SetActive(true);
  platform.RunFrame();
  EXPECT_THAT(log.Lines(),
              ::testing::ElementsAre(engine::LogLine{LogLevel::Error, "BoardSpawner: inputTileTemplate is not set"}));
}

}  // namespace
}  // namespace Marrowen::testing
