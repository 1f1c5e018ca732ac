/*
 * Counts the score of a run and lifts the stored best score along with it. Each addition announces
 * the new score first and only then compares it with the best, so score handlers run before a
 * record is stored and announced.
 */
#include "game/progress/ScoreManager.hpp"

#include "engine/runtime/Engine.hpp"
#include "game/instances/SharedInstance.hpp"
#include "game/progress/ClampedSum.hpp"

namespace Marrowen {

ScoreManager* ScoreManager::Instance() { return SharedInstance<ScoreManager>::Get(); }

void ScoreManager::OnCreate() { SharedInstance<ScoreManager>::Register(*this, DuplicateRemoval::Immediately); }

void ScoreManager::Reset() {
  score_ = 0;
  highScore_ = GetEngine().Prefs().GetInt(HIGHSCORE, 0);
  hasNewHighScore_ = false;
}

void ScoreManager::AddScore(std::int32_t amount) {
  score_ = ClampedSum(score_, amount);
  ScoreUpdated.Raise(score_);
  // Strictly greater: with a best of 100, reaching 100 is no record, 101 is.
  if (score_ > highScore_) {
    UpdateHighScore(score_);
    hasNewHighScore_ = true;
  } else {
    hasNewHighScore_ = false;
  }
}

void ScoreManager::UpdateHighScore(std::int32_t newHighScore) {
  if (newHighScore <= highScore_) return;
  highScore_ = newHighScore;
  GetEngine().Prefs().SetInt(HIGHSCORE, highScore_);
  HighscoreUpdated.Raise(highScore_);
}

}  // namespace Marrowen
