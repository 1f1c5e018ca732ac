#include "game/board/BoardSpawner.hpp"

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Scene.hpp"
#include "game/board/BoardLevelHandler.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/Tile.hpp"
#include "game/levels/BoardDataProvider.hpp"

namespace Marrowen {

namespace {

// The template named `field`, which must be set and carry a Tile on its root.
const engine::Node& TileTemplate(const NodeTemplate& nodeTemplate, const char* field) {
  if (!nodeTemplate) throw engine::MissingReferenceError(engine::Format("BoardSpawner: {0} is not set", field));
  if (nodeTemplate->GetComponent<Tile>() == nullptr) {
    throw engine::MissingReferenceError(engine::Format("BoardSpawner: the root of {0} has no Tile", field));
  }
  return *nodeTemplate;
}

// Counts one ClearTask as running for as long as it lives, however it ends: finished, stopped early at an
// entry another clear destroyed, or ended with the spawner's node. The flag falls with the last one.
class RunningClear {
 public:
  explicit RunningClear(BoardSpawner& spawner) : spawner_(&spawner) {
    ++spawner.runningClears;
    spawner.isClearingFlag = true;
  }
  ~RunningClear() {
    if (BoardSpawner* spawner = spawner_.Get()) spawner->isClearingFlag = --spawner->runningClears > 0;
  }
  RunningClear(const RunningClear&) = delete;
  RunningClear& operator=(const RunningClear&) = delete;

 private:
  engine::Handle<BoardSpawner> spawner_;
};

}  // namespace

void BoardSpawner::OnCreate() {
  board = boardSetting->board;
  spawnedMovableTiles.clear();
  spawnedInputLayoutTiles.clear();
  currentGridSize = 0;
  OnNextBoardRequestHandler =
      BoardLevelHandler::OnNextBoardRequest.Subscribe([this](const BoardLevel& level) { SpawnNewBoard(level); });
}

void BoardSpawner::OnStart() {
  const NodeTemplate& inputTemplate = boardSetting->inputTileTemplate;
  if (!inputTemplate) throw engine::MissingReferenceError("BoardSpawner: inputTileTemplate is not set");
  posYMovable = inputTemplate->LossyScale().y;
}

void BoardSpawner::OnDestroy() { OnNextBoardRequestHandler.Reset(); }

void BoardSpawner::SpawnNewBoard(const BoardLevel& level) {
  SpawnNewInputTiles(level.GridSize());
  SpawnNewMovablesTiles(level);
}

void BoardSpawner::SpawnNewInputTiles(int32_t gridSize) {
  if (gridSize == currentGridSize) return;  // the slots of the previous board stay
  board->UpdateInputTile(gridSize);
  if (currentGridSize != 0) {
    engine::Scene& scene = *GetNode().GetScene();
    for (const auto& slot : spawnedInputLayoutTiles) {
      if (engine::Node* node = slot.Get()) scene.Destroy(*node);
    }
    spawnedInputLayoutTiles.clear();
  }
  SpawnAllInputTiles(gridSize);
  currentGridSize = gridSize;
}

void BoardSpawner::SpawnAllInputTiles(int32_t gridSize) {
  Board& model = *board;
  const float pitch = model.LayoutGroupSize / static_cast<float>(gridSize);
  model.TileSize = {pitch, pitch};
  // The five layouts are laid side by side.
  StartTask(SpawnInputLayout(gridSize, model.TileSize, model.TopFirstPos,
                             model.GetInputLayoutFromLayoutPosition(LayoutPosition::Top), LayoutPosition::Top));
  StartTask(SpawnInputLayout(gridSize, model.TileSize, model.BottomFirstPos,
                             model.GetInputLayoutFromLayoutPosition(LayoutPosition::Bottom), LayoutPosition::Bottom));
  StartTask(SpawnInputLayout(gridSize, model.TileSize, model.LeftFirstPos,
                             model.GetInputLayoutFromLayoutPosition(LayoutPosition::Left), LayoutPosition::Left));
  StartTask(SpawnInputLayout(gridSize, model.TileSize, model.RightFirstPos,
                             model.GetInputLayoutFromLayoutPosition(LayoutPosition::Right), LayoutPosition::Right));
  StartTask(SpawnInputLayout(gridSize, model.TileSize, model.MidFirstPos,
                             model.GetInputLayoutFromLayoutPosition(LayoutPosition::Middle), LayoutPosition::Middle));
}

engine::Task BoardSpawner::SpawnInputLayout(int32_t gridSize, engine::Vec2 tileSize, engine::Vec2 startPos,
                                            InputLayoutPtr layout, LayoutPosition side) {
  co_await engine::WaitWhile([this] { return isClearingFlag; });
  isSpawningInputLayout = true;
  engine::Vec2 cursor = startPos;
  for (int32_t i = 0; i < gridSize; ++i) {
    for (int32_t j = 0; j < gridSize; ++j) {
      cursor = SpawnInputTile(tileSize, *layout, side, cursor, i, j);
      co_await engine::WaitForSeconds(boardSetting->spawnDelayTime * 0.5f);
    }
    cursor = {startPos.x, cursor.y - tileSize.y};  // rows grow towards -z
  }
  isSpawningInputLayout = false;
}

engine::Vec2 BoardSpawner::SpawnInputTile(engine::Vec2 tileSize, InputLayoutArray& layout, LayoutPosition side,
                                          engine::Vec2 cursor, int32_t i, int32_t j) {
  const BoardSetting& setting = *boardSetting;
  const engine::Node& slotTemplate = TileTemplate(setting.inputTileTemplate, "inputTileTemplate");
  engine::Node& slot =
      GetNode().GetScene()->Instantiate(slotTemplate, {cursor.x, 0.02f, cursor.y}, setting.inputTilesHolder.Get());
  slot.SetRotation({});
  const engine::Vec3 s = slot.LocalScale();
  // A shape of unit height at this scale rests on y = 0.
  const engine::Vec3 placed = slot.Position();
  slot.SetPosition({placed.x, s.y * 0.5f, placed.z});
  spawnedInputLayoutTiles.emplace_back(&slot);
  const float gap = setting.spaceBetweenTiles * 0.5f;
  slot.SetLocalScale({tileSize.x * s.x - gap, s.y, tileSize.y * s.z - gap});
  // The template's root has a Tile, so its clone has one.
  Tile& tile = *slot.GetComponent<Tile>();
  tile.Coordinate = IntVector2(i, j);
  tile.LayoutPosition = side;
  layout.At(i, j) = &slot;
  return {cursor.x + tileSize.x, cursor.y};
}

void BoardSpawner::SpawnNewMovablesTiles(const BoardLevel& level) {
  SpawnMovableInput.Raise(false);
  board->UpdateMovablesTiles(level.GridSize());
  if (!spawnedMovableTiles.empty()) StartTask(ClearTask(spawnedMovableTiles));
  StartTask(SpawnMovableTiles(level));
}

engine::Task BoardSpawner::SpawnMovableTiles(BoardLevel level) {
  // Dealt only once every clear of the previous tiles has ended and the slots of this size exist.
  co_await engine::WaitWhile([this] { return isClearingFlag || isSpawningInputLayout; });
  const std::optional<Grid> pattern = DrawPattern(level);
  std::optional<Array2D<LayoutPosition>> cells;
  if (pattern) cells = pattern->GetAllTilesAs2DArray();
  if (!cells) {
    engine::Log::Error("No pattern to deal for a grid size of {0}.", level.GridSize());
    co_return;
  }
  for (int32_t i = 0; i < cells->GetLength(0); ++i) {
    for (int32_t j = 0; j < cells->GetLength(1); ++j) {
      const LayoutPosition side = (*cells)(i, j);
      const Board& model = *board;
      const InputLayoutPtr slots = model.GetInputLayoutFromLayoutPosition(side);
      const MovableTilesPtr tiles = model.GetMovableTilesFromLayoutPosition(side);
      SpawnMovableTile(tiles->At(i, j), slots->At(i, j)->Position(), IntVector2(i, j), model.TileSize, side);
      co_await engine::WaitForSeconds(boardSetting->spawnDelayTime);
    }
  }
  SpawnMovableInput.Raise(true);
}

void BoardSpawner::SpawnMovableTile(engine::Handle<Tile>& entry, engine::Vec3 spawnPosition, IntVector2 coordinate,
                                    engine::Vec2 tileSize, LayoutPosition side) {
  const BoardSetting& setting = *boardSetting;
  const engine::Node& tileTemplate = TileTemplate(setting.movableTileTemplate, "movableTileTemplate");
  engine::Node& node = GetNode().GetScene()->Instantiate(tileTemplate, spawnPosition, setting.movableTilesHolder.Get());
  node.SetRotation({});
  const engine::Vec3 s = node.LocalScale();
  const float gap = setting.spaceBetweenTiles * 0.5f;
  // The height follows the width, not the template's own height.
  const float width = tileSize.x * s.x - gap;
  node.SetLocalScale({width, width, tileSize.y * s.z - gap});
  const engine::Vec3 scaled = node.LocalScale();
  const engine::Vec3 placed = node.Position();
  node.SetPosition({placed.x, posYMovable + scaled.y * 0.5f, placed.z});  // stands on its input slot
  // The template's root has a Tile, so its clone has one.
  Tile& tile = *node.GetComponent<Tile>();
  tile.Coordinate = coordinate;
  tile.LayoutPosition = side;
  entry = &tile;
  spawnedMovableTiles.emplace_back(&node);
}

engine::Task BoardSpawner::ClearTask(NodeList& list) {
  // Slots and tiles wait until no clear runs any more, not merely until one of them ends: ClearAll runs
  // a short clear of the tiles beside a long one of the slots.
  const RunningClear running(*this);
  for (std::size_t i = 0; i < list.size(); ++i) {
    engine::Node* node = list[i].Get();
    // Another clear got here first and is still running: it empties the list, and the flag stays up
    // until it ends.
    if (node == nullptr) co_return;
    GetNode().GetScene()->Destroy(*node);
    co_await engine::WaitForSeconds(boardSetting->destroyDelayTime);
  }
  list.clear();
}

void BoardSpawner::ClearAll() {
  currentGridSize = 0;
  StartTask(ClearTask(spawnedInputLayoutTiles));
  StartTask(ClearTask(spawnedMovableTiles));
}

std::optional<Grid> BoardSpawner::DrawPattern(const BoardLevel& level) const {
  if (patternSource) return patternSource(level);
  const Grid* drawn = BoardDataProvider::Instance()->GetRandomGrid(&level);
  if (drawn == nullptr) return std::nullopt;
  return *drawn;
}

}  // namespace Marrowen
