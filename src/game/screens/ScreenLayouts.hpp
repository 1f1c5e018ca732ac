#pragma once
// The layouts of the game screen as one table: for each node, what each layout does with it. UIManager
// applies a column when it switches layout; a node a layout leaves alone ("keep") keeps its state.
#include <array>
#include <cstdint>

#include "engine/core/Handle.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Label.hpp"

namespace Marrowen {

class UIManager;

enum class ScreenLayout : std::uint8_t { Reset, Start, Game, GameOver, StartJIXU };
inline constexpr std::size_t kScreenLayoutCount = 5;

// Its name as UIManager::Layout() answers it.
constexpr const char* LayoutName(ScreenLayout layout) {
  constexpr const char* kNames[] = {"Reset", "Start", "Game", "GameOver", "StartJIXU"};
  return kNames[static_cast<std::size_t>(layout)];
}

enum class Switch : std::uint8_t {
  Keep,  // left as it is
  On,
  Off,
  NewBest,       // on when the score is a new best (HasNewHighScore), else off
  Gift,          // the daily-reward button, unless the daily reward is disabled (ShowDailyRewardBtn)
  GiftFirstGame  // the same, only before the first game of a launch (GameCount = 0)
};

struct LayoutRow {
  const char* name;
  engine::Handle<engine::Node> UIManager::*node = nullptr;    // a node of the screens…
  engine::Handle<engine::Label> UIManager::*label = nullptr;  // …or the node of a label
  std::array<Switch, kScreenLayoutCount> switches;            // Reset, Start, Game, GameOver, StartJIXU
};

// The table itself, UIManager::kLayoutTable, follows UIManager in UIManager.hpp.

}  // namespace Marrowen
