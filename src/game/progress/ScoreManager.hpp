#pragma once
// The score of the current run and the best score, which is kept in the preference store.
#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/scene/Component.hpp"
#include "game/records/PreferenceKeys.hpp"

namespace Marrowen {

class ScoreManager : public engine::ComponentOf<ScoreManager> {
 public:
  static constexpr const char* HIGHSCORE = PreferenceKeys::kHighScore;

  static ScoreManager* Instance();
  static inline engine::Event<std::int32_t> ScoreUpdated;
  static inline engine::Event<std::int32_t> HighscoreUpdated;

  std::int32_t Score() const { return score_; }
  std::int32_t HighScore() const { return highScore_; }
  bool HasNewHighScore() const { return hasNewHighScore_; }

  void Reset();
  void AddScore(std::int32_t amount);
  void UpdateHighScore(std::int32_t newHighScore);

 protected:
  void OnCreate() override;
  void OnStart() override { Reset(); }

 private:
  std::int32_t score_ = 0;
  std::int32_t highScore_ = 0;
  bool hasNewHighScore_ = false;
};

}  // namespace Marrowen
