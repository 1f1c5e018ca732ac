#pragma once
// Counts what a run of the game did, from the game's class-wide events, for the line printed at exit.
#include <string>

#include "engine/core/Event.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace Marrowen {

class RunReport {
 public:
  RunReport();

  int BoardsDealt() const { return dealt_; }
  int BoardsCleared() const { return cleared_; }
  int BoardsFailed() const { return failed_; }
  int BoardsEnded() const { return cleared_ + failed_; }
  int GamesEnded() const { return failed_; }

  // "boards dealt D, cleared C, score S, best B, coins K, games G", the best score and the coins as `store`
  // holds them (read back from its file), not as the run holds them in memory.
  std::string Summary(const engine::PreferenceStore& store) const;

 private:
  int dealt_ = 0;
  int cleared_ = 0;
  int failed_ = 0;
  engine::Subscription dealt;
  engine::Subscription scored;
  engine::Subscription stateChanged;
};

}  // namespace Marrowen
