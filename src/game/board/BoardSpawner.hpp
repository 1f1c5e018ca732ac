#pragma once
// Turns a request for the next board into scene content: lays out the input slots of the five layouts when
// the grid size changes, clears the previous movable tiles and deals a random solvable pattern, one tile per
// spawn delay. SpawnMovableInput tells the board when a deal starts (false) and when it is complete (true).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"
#include "game/board/Board.hpp"
#include "game/data/BoardLevel.hpp"
#include "game/puzzle/Grid.hpp"
#include "game/puzzle/IntVector2.hpp"
#include "game/puzzle/LayoutPosition.hpp"

namespace Marrowen {

class BoardSetting;
class Tile;

class BoardSpawner : public engine::ComponentOf<BoardSpawner> {
 public:
  // Where the patterns come from; absent means "none to deal".
  using PatternSource = std::function<std::optional<Grid>(const BoardLevel&)>;
  using NodeList = std::vector<engine::Handle<engine::Node>>;

  // False when a deal starts, true when its last movable tile has been placed.
  static inline engine::Event<bool> SpawnMovableInput;

  engine::Handle<BoardSetting> boardSetting;
  NodeList spawnedMovableTiles;           // the current deal, in placement order
  NodeList spawnedInputLayoutTiles;       // every input slot, in placement order
  engine::Handle<Marrowen::Board> board;  // taken from boardSetting on creation
  int32_t currentGridSize = 0;            // n of the input slots in the scene; 0 for none
  bool isClearingFlag = false;            // a ClearTask is under way (runningClears > 0)
  int32_t runningClears = 0;              // ClearTask frame tasks under way; each withdraws when it ends
  bool isSpawningInputLayout = false;     // an input-layout task is placing slots
  float posYMovable = 0;                  // world y scale of the input-slot template: movable tiles stand on it
  // Empty: the shared pattern provider deals a random pattern of the level's grid size.
  PatternSource patternSource;

  // The handler of OnNextBoardRequest.
  void SpawnNewBoard(const BoardLevel& level);
  void SpawnNewInputTiles(int32_t gridSize);
  void SpawnAllInputTiles(int32_t gridSize);
  engine::Task SpawnInputLayout(int32_t gridSize, engine::Vec2 tileSize, engine::Vec2 startPos, InputLayoutPtr layout,
                                LayoutPosition side);
  // Places slot (i, j) of a layout centred on the cursor; returns the next cursor along the row.
  // Throws engine::MissingReferenceError when inputTileTemplate is not set or has no Tile on its root.
  virtual engine::Vec2 SpawnInputTile(engine::Vec2 tileSize, InputLayoutArray& layout, LayoutPosition side,
                                      engine::Vec2 cursor, int32_t i, int32_t j);
  void SpawnNewMovablesTiles(const BoardLevel& level);
  engine::Task SpawnMovableTiles(BoardLevel level);
  // Places one movable tile and stores its Tile in `entry`. Throws engine::MissingReferenceError when
  // movableTileTemplate is not set or has no Tile on its root.
  virtual void SpawnMovableTile(engine::Handle<Tile>& entry, engine::Vec3 spawnPosition, IntVector2 coordinate,
                                engine::Vec2 tileSize, LayoutPosition side);
  // Destroys the nodes of the list one per destroy delay, then empties it. Stops at once at an entry that
  // is already gone (another clear of the same list got there first and empties it).
  engine::Task ClearTask(NodeList& list);
  void ClearAll();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  std::optional<Grid> DrawPattern(const BoardLevel& level) const;

  engine::Subscription OnNextBoardRequestHandler;
};

}  // namespace Marrowen
