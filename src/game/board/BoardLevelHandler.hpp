#pragma once
// Level progression: marks the middle cells that successful pushes fill, scores a cleared board, advances
// the level after enough clears and asks for the next board; a failed push is reported after a pause.
#include <cstdint>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Task.hpp"
#include "engine/scene/Component.hpp"
#include "game/board/MoveType.hpp"
#include "game/data/BoardLevel.hpp"
#include "game/flow/GameEndReason.hpp"
#include "game/puzzle/IntVector2.hpp"

namespace Marrowen {

class Board;
class BoardMovement;
class BoardSetting;

class BoardLevelHandler : public engine::ComponentOf<BoardLevelHandler> {
 public:
  // Asks for a board of the given level to be dealt.
  static inline engine::Event<BoardLevel> OnNextBoardRequest;
  // Index of the current level in the authored level list; back to 0 whenever a handler is created.
  static inline std::int32_t boardLevelsIndex = 0;

  engine::Handle<BoardSetting> boardSetting;
  // Reports that the current board has failed (a failed push, or the countdown running out).
  engine::Event<> OnBoardFail;
  engine::Handle<BoardMovement> boardMovement;  // taken from boardSetting on creation
  engine::Handle<Board> board;                  // taken from boardSetting on creation
  // Boards still to clear at the current level before it advances.
  std::int32_t nextLevelCountDown = 0;

  // Starts (or resumes) play at the current level.
  void StartNewGame();
  // The outcome of one push; `coordinates` is null when the push carried no cell list.
  void OnALayoutFinishMovingHandle(MoveType moveType, const std::vector<IntVector2>* coordinates);
  void BoardFinishCheck();
  engine::Task CallBoardFailedEvent();
  engine::Task RequestNextBoard();

  // Why the current board failed, recorded where it is decided: at a failed push (the push outranks the
  // time, which may run out during the pause before the failure is reported) and by the countdown when the
  // board's time is up. None while the board has not failed; every board request clears it.
  GameEndReason FailReason() const { return failReason_; }
  void ReportFailure(GameEndReason reason) { failReason_ = StrongerReason(failReason_, reason); }

 protected:
  void OnCreate() override;

 private:
  // The level at boardLevelsIndex, or null (logged) when the authored list has none there: an empty list
  // deals no board instead of breaking the caller.
  const BoardLevel* CurrentLevel() const;

  // The board in play has been scored: a side without tiles can still be pushed until the next deal starts,
  // and that push finds the cleared board full again.
  bool boardScored_ = false;
  GameEndReason failReason_ = GameEndReason::None;
  engine::Subscription boardRequestWatch_;  // also keeps OnNextBoardRequest raisable
  engine::Subscription keepBoardFailRaisable_;
  engine::Subscription layoutFinishMovingSubscription_;
};

}  // namespace Marrowen
