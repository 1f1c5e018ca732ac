#pragma once
// The hub of references and tuning values that every board component reads: the other board components,
// the level list, the board's extent, the node templates and parents for tiles, and the timings of
// spawning, moving and failing. Everything is authored with the scene.
#include <memory>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "game/data/BoardLevel.hpp"
#include "game/records/BoardSettingValues.hpp"

namespace Marrowen {

class Board;
class BoardLevelHandler;
class BoardMovement;
class BoardSizeUpdater;
class BoardSpawner;

// A node tree outside the scene, cloned to spawn tiles and effects.
using NodeTemplate = std::shared_ptr<const engine::Node>;

// Its tuning values are BoardSettingValues (the fields below them are references and the level list).
class BoardSetting : public engine::ComponentOf<BoardSetting>, public BoardSettingValues {
 public:
  engine::Handle<Marrowen::Board> board;
  engine::Handle<Marrowen::BoardLevelHandler> boardLevelHandler;
  engine::Handle<Marrowen::BoardMovement> boardMovement;
  engine::Handle<Marrowen::BoardSizeUpdater> boardSizeUpdater;
  engine::Handle<Marrowen::BoardSpawner> boardSpawner;
  std::vector<BoardLevel> boardLevels;              // in play order
  engine::Handle<engine::Node> inputTilesHolder;    // parent of the input slots
  engine::Handle<engine::Node> movableTilesHolder;  // parent of the movable tiles
  NodeTemplate inputTileTemplate;                   // root carries a Tile
  NodeTemplate movableTileTemplate;                 // root carries a Tile and a TileMovement

  const engine::Handle<Marrowen::Board>& Board() const { return board; }
  const engine::Handle<Marrowen::BoardLevelHandler>& BoardLevelHandler() const { return boardLevelHandler; }
  const engine::Handle<Marrowen::BoardMovement>& BoardMovement() const { return boardMovement; }
  const engine::Handle<Marrowen::BoardSizeUpdater>& BoardSizeUpdater() const { return boardSizeUpdater; }
  const engine::Handle<Marrowen::BoardSpawner>& BoardSpawner() const { return boardSpawner; }
  float LeftBoundary() const { return leftBoundary; }
  float RightBoundary() const { return rightBoundary; }
  const std::vector<BoardLevel>& BoardLevels() const { return boardLevels; }
  float NextBoardRequestDelayTime() const { return nextBoardRequestDelayTime; }
  // gameOverDelayTime + spawnDelayTime * (n * n - 1), n being the board's grid size: the failed board
  // waits for the tiles of a whole deal.
  float GameOverDelayTime() const;
  const engine::Handle<engine::Node>& InputTilesHolder() const { return inputTilesHolder; }
  const engine::Handle<engine::Node>& MovableTilesHolder() const { return movableTilesHolder; }
  const NodeTemplate& InputTileTemplate() const { return inputTileTemplate; }
  const NodeTemplate& MovableTileTemplate() const { return movableTileTemplate; }
  // Replaces the template for every tile dealt from now on; an absent template is refused with a warning.
  void SetMovableTileTemplate(NodeTemplate value);
  float SpawnDelayTime() const { return spawnDelayTime; }
  float DestroyDelayTime() const { return destroyDelayTime; }
  float SpaceBetWeenTiles() const { return spaceBetweenTiles; }
  float MoveTime() const { return moveTime; }
  float MoveDelayTime() const { return moveDelayTime; }
};

}  // namespace Marrowen
