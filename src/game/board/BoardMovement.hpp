#pragma once
// Resolves a push: a tap names a side, and its tiles slide together as far into the middle grid as the
// occupied cells allow. The outcome and the covered cells are announced at once; the tiles then slide.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"
#include "game/board/Board.hpp"
#include "game/board/MoveInfo.hpp"
#include "game/board/MoveType.hpp"
#include "game/puzzle/IntVector2.hpp"
#include "game/puzzle/LayoutPosition.hpp"

namespace Marrowen {

class BoardSetting;
class Tile;
class TileMovement;

class BoardMovement : public engine::ComponentOf<BoardMovement> {
 public:
  using TileMovementList = std::vector<engine::Handle<TileMovement>>;

  // A tile of a failed push that stays outside the middle grid: its slot in the side and where it comes to
  // rest (world position of the tile's node at the end of its slide).
  struct UnfitTile {
    IntVector2 slot;
    engine::Vec3 restsAt;
  };
  // A failed push as it was decided.
  struct FailedPush {
    LayoutPosition side = LayoutPosition::None;
    int32_t moveSteps = 0;
    std::vector<UnfitTile> unfitTiles;
  };

  engine::Handle<BoardSetting> boardSetting;
  engine::Handle<Marrowen::Board> board;  // taken from boardSetting on creation
  // Once per accepted push, before its tiles move: the outcome and the middle cells the side's tiles now
  // cover. The list is null when the first step of the push is blocked; it lives for the raise only.
  engine::Event<MoveType, const std::vector<IntVector2>*> OnALayoutFinishMoving;
  std::vector<LayoutPosition> clickedLayout;  // sides already pushed during this board
  bool canMovable = false;                    // the dealt board accepts pushes

  // The failed push of the current board, set before OnALayoutFinishMoving reports it; none once the next
  // board is requested.
  const std::optional<FailedPush>& LastFailedPush() const { return lastFailedPush_; }

  void SetCanMovable(bool value);
  void OnATileClickedHandle(Tile& clickedTile);

  // The TileMovement of every tile of the side, row by row; sets each one's MoveTime.
  TileMovementList GetTilesMovementComponentList(const MovableTilesArray& tilesInClickedLayout) const;
  // Empty lines between the side's tiles and the middle grid (0 ... n).
  int32_t GetStepDistanceFromMiddleLayout(const MovableTilesArray& tilesInClickedLayout,
                                          LayoutPosition clickedLayoutPosition) const;
  MoveInfo GetMoveInfoWithStep(const TileMovementList& tilesMovement, int32_t moveStep) const;
  // The largest push d+1 ... d+n with no blocked candidate up to it; a Fail of d steps when d+1 is blocked.
  MoveInfo GetAvailableMoveInfo(const MovableTilesArray& tilesInClickedLayout, LayoutPosition clickedLayout,
                                const TileMovementList& tilesMovement) const;
  // Starts the tiles one after another, moveDelayTime apart.
  virtual engine::Task MoveAllTiles(TileMovementList tilesMovement, MoveInfo availableMove, MoveType moveType);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RecordFailedPush(LayoutPosition side, const TileMovementList& tilesMovement, int32_t moveSteps);

  std::optional<FailedPush> lastFailedPush_;
  engine::Subscription OnNextBoardRequestHandler;
  engine::Subscription tileClickedSubscription_;
  engine::Subscription spawnMovableInputSubscription_;
};

}  // namespace Marrowen
