/*
 * Takes a tap through filtering, measuring, deciding and sliding. The tap handler collects the
 * side's movement components, tests each candidate step count against the board's occupancy, and
 * keeps the furthest one reached without a block. A push that leaves a tile outside is recorded,
 * the slide starts as a task, and listeners hear the outcome. The sides used and the last failure
 * last until the next board request, while the spawner's signal opens and closes the board to
 * taps.
 */
#include "game/board/BoardMovement.hpp"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "game/board/BoardLevelHandler.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/board/Tile.hpp"
#include "game/board/TileInputReceiver.hpp"
#include "game/board/TileMovement.hpp"
#include "game/flow/GameManager.hpp"
#include "game/puzzle/MathExtension.hpp"

namespace Marrowen {

void BoardMovement::OnCreate() {
  board = boardSetting->board;
  // A new request makes every side pushable again and drops the old failure, before any tile of
  // the next deal is placed.
  OnNextBoardRequestHandler = BoardLevelHandler::OnNextBoardRequest.Subscribe([this](const BoardLevel&) {
    clickedLayout.clear();
    lastFailedPush_.reset();
  });
  tileClickedSubscription_ =
      TileInputReceiver::OnATileClicked.Subscribe([this](Tile& clickedTile) { OnATileClickedHandle(clickedTile); });
}

// Heard only while enabled, so canMovable keeps its last value through a disabled spell. Taps and
// board requests stay subscribed from creation to destruction.
void BoardMovement::OnEnable() {
  spawnMovableInputSubscription_ =
      BoardSpawner::SpawnMovableInput.Subscribe([this](bool value) { SetCanMovable(value); });
}

void BoardMovement::OnDisable() { spawnMovableInputSubscription_.Reset(); }

// Both events are static and outlive this component, and their handlers capture `this`, so the
// subscriptions end here.
void BoardMovement::OnDestroy() {
  OnNextBoardRequestHandler.Reset();
  tileClickedSubscription_.Reset();
}

void BoardMovement::SetCanMovable(bool value) { canMovable = value; }

void BoardMovement::OnATileClickedHandle(Tile& clickedTile) {
  const LayoutPosition side = clickedTile.LayoutPosition;
  if (side == LayoutPosition::None || side == LayoutPosition::Middle) return;
  // These checks come before the side is recorded: a tap outside play or during a deal does not
  // use up the side's one push.
  const GameManager* gameManager = GameManager::Instance();
  if (gameManager == nullptr || gameManager->GetGameState() != GameState::Playing) return;
  if (!canMovable) return;
  if (std::find(clickedLayout.begin(), clickedLayout.end(), side) != clickedLayout.end()) return;
  clickedLayout.push_back(side);  // pushed for the rest of the board, whatever the outcome

  const MovableTilesPtr tilesInClickedLayout = board->GetMovableTilesFromLayoutPosition(side);
  if (!tilesInClickedLayout) return;  // no board dealt yet
  TileMovementList tilesMovement = GetTilesMovementComponentList(*tilesInClickedLayout);
  MoveInfo availableMove = GetAvailableMoveInfo(*tilesInClickedLayout, side, tilesMovement);
  const MoveType moveType = availableMove.fullyEnterMiddleLayout ? MoveType::Success : MoveType::Fail;
  // Copied because availableMove is moved into the task below while the raise still needs the
  // cells. The failure is likewise recorded before tilesMovement is moved away.
  const std::optional<std::vector<IntVector2>> coordinates = availableMove.validCoordinates;
  if (moveType == MoveType::Fail) RecordFailedPush(side, tilesMovement, availableMove.moveSteps);
  StartTask(MoveAllTiles(std::move(tilesMovement), std::move(availableMove), moveType));
  // Announced before the tiles have slid: the occupancy is up to date for the next tap.
  OnALayoutFinishMoving.Raise(moveType, coordinates ? &*coordinates : nullptr);
}

void BoardMovement::RecordFailedPush(LayoutPosition side, const TileMovementList& tilesMovement, int32_t moveSteps) {
  FailedPush failed;
  failed.side = side;
  failed.moveSteps = moveSteps;
  const float pitch = board->TileSize.x;
  for (const auto& handle : tilesMovement) {
    const TileMovement* movement = handle.Get();
    // Keeps only the tiles that stay outside at the decided step count; those that enter the
    // middle are not part of the record.
    if (!movement || movement->CanEnterMiddleLayout(moveSteps, board->GridSizeMaxIndex())) continue;
    const Tile* tile = movement->tile.Get();
    const std::optional<engine::Vec3> rest = movement->CalculateDestinationPosition(moveSteps, pitch);
    if (!tile || !rest) continue;
    failed.unfitTiles.push_back({tile->Coordinate, *rest});
  }
  lastFailedPush_ = std::move(failed);
}

BoardMovement::TileMovementList BoardMovement::GetTilesMovementComponentList(
    const MovableTilesArray& tilesInClickedLayout) const {
  TileMovementList result;
  for (int32_t row = 0; row < tilesInClickedLayout.Rows(); ++row) {
    for (int32_t column = 0; column < tilesInClickedLayout.Columns(); ++column) {
      Tile* tile = tilesInClickedLayout(row, column).Get();
      if (tile == nullptr) continue;
      auto* movement = tile->GetComponent<TileMovement>();
      if (movement == nullptr) {
        engine::Log::Error("There is no TileMovement component in this tile.");
        continue;
      }
      // Set anew at each push, so a changed moveTime applies from the next push on.
      movement->MoveTime = boardSetting->moveTime;
      result.emplace_back(movement);
    }
  }
  return result;
}

// For a Left side of size 3 with tiles only in column 0, columns 1 and 2 are free towards the
// middle, so the distance is 2.
int32_t BoardMovement::GetStepDistanceFromMiddleLayout(const MovableTilesArray& tilesInClickedLayout,
                                                       LayoutPosition clickedLayoutPosition) const {
  // The empty lines on the edge of the side's layout that touches the middle grid.
  switch (clickedLayoutPosition) {
    case LayoutPosition::Left:
      return MathExtension::GetFreeColumnFromRight(tilesInClickedLayout);
    case LayoutPosition::Right:
      return MathExtension::GetFreeColumnFromLeft(tilesInClickedLayout);
    case LayoutPosition::Top:
      return MathExtension::GetFreeRowFromBottom(tilesInClickedLayout);
    case LayoutPosition::Bottom:
      return MathExtension::GetFreeRowFromTop(tilesInClickedLayout);
    default:
      throw std::invalid_argument("Unexpected LayoutPosition: " + ToString(clickedLayoutPosition));
  }
}

// Tests one step count without moving anything. A tile that would not reach the middle only clears
// `fully`; a block comes only from an occupied cell under a tile that does. A side without tiles
// gives an unblocked, full move with an empty list, hence a Success.
MoveInfo BoardMovement::GetMoveInfoWithStep(const TileMovementList& tilesMovement, int32_t moveStep) const {
  const int32_t n = board->GridSize;
  std::vector<IntVector2> coordinates;
  bool fully = true;
  for (const auto& entry : tilesMovement) {
    TileMovement* movement = entry.Get();
    if (movement == nullptr) throw std::invalid_argument("One of the tiles doesn't have TileMovement component.");
    if (movement->CanEnterMiddleLayout(moveStep, n - 1)) {
      coordinates.push_back(movement->GetNewCoordinateWihMoveSteps(moveStep, n));
    } else {
      fully = false;
    }
  }
  for (const IntVector2& cell : coordinates) {
    bool occupied = false;
    try {
      occupied = board->MiddleExistCheck.At(cell.x, cell.y) != 0;
    } catch (const std::out_of_range&) {
      engine::Log::Error("Catched an IndexOutOfRangeException at: {0}", cell.ToString());
      throw;
    }
    // One occupied cell blocks the whole side, since its tiles move together; the cell list is
    // dropped.
    if (occupied) return MoveInfo(fully, true, moveStep, std::nullopt);
  }
  return MoveInfo(fully, false, moveStep, std::move(coordinates));
}

MoveInfo BoardMovement::GetAvailableMoveInfo(const MovableTilesArray& tilesInClickedLayout,
                                             LayoutPosition clickedLayout,
                                             const TileMovementList& tilesMovement) const {
  const int32_t d = GetStepDistanceFromMiddleLayout(tilesInClickedLayout, clickedLayout);
  const int32_t n = board->GridSize;
  // Every candidate is computed before any is looked at.
  std::deque<MoveInfo> allMoveInfos;
  // With d = 1 and n = 3 the candidates are 2, 3 and 4 steps: the front line lands on the first,
  // second and last line of the middle. If 3 is blocked, the result is 2, even when 4 would be
  // free.
  for (int32_t s = d + 1; s <= d + n; ++s) allMoveInfos.push_back(GetMoveInfoWithStep(tilesMovement, s));
  if (allMoveInfos.empty()) throw std::runtime_error("empty allMoveInfos");

  // Stands when the first candidate is blocked: the tiles close the d empty lines and stop at the
  // middle's edge, with no cells to report.
  MoveInfo result(false, true, d, std::nullopt);
  while (!allMoveInfos.empty()) {
    MoveInfo candidate = std::move(allMoveInfos.front());
    allMoveInfos.pop_front();
    if (candidate.blocked) break;  // a free extent beyond a blocked one is never reached
    result = std::move(candidate);
  }
  return result;
}

// The list and move are taken by value because the task runs on after the tap handler has returned
// and its locals are gone.
engine::Task BoardMovement::MoveAllTiles(TileMovementList tilesMovement, MoveInfo availableMove, MoveType moveType) {
  for (const auto& entry : tilesMovement) {
    // A tile cleared away by the next deal while the push is still starting its tiles is skipped.
    if (TileMovement* movement = entry.Get()) {
      movement->Move(availableMove.moveSteps, board->TileSize.x, moveType);
    }
    // Also waited after a skipped tile, so the others keep their rhythm: at 0.1 s, four tiles
    // start at 0, 0.1, 0.2 and 0.3 s.
    co_await engine::WaitForSeconds(boardSetting->moveDelayTime);
  }
}

}  // namespace Marrowen
