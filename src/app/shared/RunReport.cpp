/*
 * Keeps a run's tallies by subscribing to the game's events when constructed, then formats them on
 * request. The handlers capture `this`, so the report must stay at one address for as long as its
 * subscriptions live.
 */
#include "RunReport.hpp"

#include "engine/core/Format.hpp"
#include "game/board/BoardLevelHandler.hpp"
#include "game/flow/GameManager.hpp"
#include "game/progress/CoinManager.hpp"
#include "game/progress/ScoreManager.hpp"

namespace Marrowen {

RunReport::RunReport() {
  dealt = BoardLevelHandler::OnNextBoardRequest.Subscribe([this](const BoardLevel&) { ++dealt_; });
  // A score update stands for a cleared board; its value is ignored, so an event adds exactly one.
  scored = ScoreManager::ScoreUpdated.Subscribe([this](std::int32_t) { ++cleared_; });
  // Each game over ends the board in play.
  stateChanged = GameManager::GameStateChanged.Subscribe([this](GameState newState, GameState) {
    if (newState == GameState::GameOver) ++failed_;
  });
}

std::string RunReport::Summary(const engine::PreferenceStore& store) const {
  // Without a score manager the score prints as 0.
  const ScoreManager* score = ScoreManager::Instance();
  return engine::Format("boards dealt {0}, cleared {1}, score {2}, best {3}, coins {4}, games {5}", dealt_, cleared_,
                        score ? score->Score() : 0, store.StoredInt(ScoreManager::HIGHSCORE, 0),
                        store.StoredInt(CoinManager::PPK_COINS, 0), GameManager::GameCount());
}

}  // namespace Marrowen
