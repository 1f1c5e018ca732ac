#pragma once
// A launch of the game for the screens' tests: the tutorial already seen, the local clock stopped at a fixed
// instant (10:00 local, UTC+8) and the language picked (the Chinese set unless a test asks for English). The
// test taps the screens' buttons where they appear, as a finger does.
#include <memory>
#include <string>

#include "engine/input/Input.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/progress/DailyRewardController.hpp"
#include "game/screens/RewardUIController.hpp"
#include "game/screens/UIManager.hpp"
#include "game/texts/Language.hpp"
#include "support/GameSession.hpp"

namespace Marrowen::e2e {

class ScreensSession : public GameSession {
 public:
  explicit ScreensSession(Language language = Language::Chinese);
  // A launch on this store (e.g. a durable one that a later launch opens again).
  ScreensSession(std::unique_ptr<engine::PreferenceStore> prefs, Language language);

  UIManager& Ui();
  DailyRewardController& Reward();
  RewardUIController& Presentation();
  engine::MemoryPreferenceStore& Store();
  // A node of the screens by its path under "Screens/"; throws when there is none.
  engine::Node& At(const std::string& path);

  // Taps the centre of the node as drawn and runs the frame that handles the tap; true when the tap clicked
  // the node's button (false when something else lay on top, or the node is not shown).
  bool Tap(const engine::Handle<engine::Node>& node);
  bool Tap(const std::string& path) { return Tap(engine::Handle<engine::Node>(&At(path))); }
  // Presses a key and runs the frames that handle it (a shortcut taps its button in the next frame).
  void PressKey(engine::Key key);
  // The node is on (active in the hierarchy).
  static bool Shown(const engine::Handle<engine::Node>& node);

  // 10:00 local on 2024-03-10, as the fixed clock shows it.
  engine::DateTime LocalNow();
};

}  // namespace Marrowen::e2e
