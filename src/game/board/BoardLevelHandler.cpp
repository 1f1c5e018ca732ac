#include "game/board/BoardLevelHandler.hpp"

#include "engine/core/Log.hpp"
#include "game/board/Board.hpp"
#include "game/board/BoardMovement.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/flow/GameManager.hpp"
#include "game/progress/ScoreManager.hpp"

namespace Marrowen {

void BoardLevelHandler::OnCreate() {
  board = boardSetting->board;
  boardMovement = boardSetting->boardMovement;
  // Both events always have a subscriber. Every request starts a board that is not scored yet.
  boardRequestWatch_ = OnNextBoardRequest.Subscribe([this](BoardLevel) {
    boardScored_ = false;
    failReason_ = GameEndReason::None;
  });
  keepBoardFailRaisable_ = OnBoardFail.Subscribe([] {});
  boardLevelsIndex = 0;
  layoutFinishMovingSubscription_ = boardMovement->OnALayoutFinishMoving.Subscribe(
      [this](MoveType moveType, const std::vector<IntVector2>* coordinates) {
        OnALayoutFinishMovingHandle(moveType, coordinates);
      });
}

void BoardLevelHandler::StartNewGame() {
  const BoardLevel* level = CurrentLevel();
  if (!level) return;
  // The countdown restarts at the full length, so boards already cleared at this level no longer
  // count when play resumes here.
  nextLevelCountDown = level->Length();
  OnNextBoardRequest.Raise(*level);
}

const BoardLevel* BoardLevelHandler::CurrentLevel() const {
  const auto& levels = boardSetting->BoardLevels();
  if (boardLevelsIndex < 0 || static_cast<std::size_t>(boardLevelsIndex) >= levels.size()) {
    engine::Log::Error("No board level at index {0}", boardLevelsIndex);
    return nullptr;
  }
  return &levels[static_cast<std::size_t>(boardLevelsIndex)];
}

void BoardLevelHandler::OnALayoutFinishMovingHandle(MoveType moveType, const std::vector<IntVector2>* coordinates) {
  switch (moveType) {
    case MoveType::Success: {
      OccupancyArray& occupancy = board->MiddleExistCheck;
      if (coordinates) {
        for (const IntVector2& c : *coordinates) {
          auto& cell = occupancy.At(c.x, c.y);
          if (cell) {
            engine::Log::Error("Success move logic error, duplicated coordinate.");
            return;
          }
          cell = 1;
        }
      }
      BoardFinishCheck();
      break;
    }
    case MoveType::Fail:
      ReportFailure(GameEndReason::PushDidNotFit);
      StartTask(CallBoardFailedEvent());
      break;
    case MoveType::None:
      break;
  }
}

void BoardLevelHandler::BoardFinishCheck() {
  // Scored once: a second score would also ask for a second board while the next one is being dealt.
  if (boardScored_) return;
  const OccupancyArray& occupancy = board->MiddleExistCheck;
  for (int32_t x = 0; x < occupancy.Rows(); ++x) {
    for (int32_t y = 0; y < occupancy.Columns(); ++y) {
      if (!occupancy.At(x, y)) return;  // not cleared yet
    }
  }
  boardScored_ = true;
  nextLevelCountDown -= 1;
  const auto levelCount = static_cast<int32_t>(boardSetting->BoardLevels().size());
  // At the last level nothing advances: the count goes on below 0 and the level repeats.
  if (nextLevelCountDown == 0 && boardLevelsIndex < levelCount - 1) {
    boardLevelsIndex += 1;
    nextLevelCountDown = CurrentLevel()->Length();
  }
  if (ScoreManager* score = ScoreManager::Instance()) score->AddScore(1);
  StartTask(RequestNextBoard());
}

engine::Task BoardLevelHandler::RequestNextBoard() {
  co_await engine::WaitForSeconds(boardSetting->NextBoardRequestDelayTime());
  // The game may have ended during the pause.
  const GameManager* manager = GameManager::Instance();
  if (!manager || manager->GetGameState() != GameState::Playing) co_return;
  // The level is read after the pause, so it is the one the clear may have just advanced to.
  if (const BoardLevel* level = CurrentLevel()) OnNextBoardRequest.Raise(*level);
}

engine::Task BoardLevelHandler::CallBoardFailedEvent() {
  co_await engine::WaitForSeconds(boardSetting->GameOverDelayTime());
  // Still the reason if a new board was requested during the pause (a continue), which cleared it.
  ReportFailure(GameEndReason::PushDidNotFit);
  OnBoardFail.Raise();
}

}  // namespace Marrowen
