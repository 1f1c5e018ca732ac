#pragma once
// The game in a real (hidden) window with its character panel open, built as the game binary builds it from
// the packed game.json (a test may change its settings first, e.g. the carousel's style): frames at a fixed
// step, the pointer driven by SDL's own mouse events, pictures read back and kept as PNG files.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/render/Bitmap.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/characters/CharacterScroller.hpp"
#include "game/config/GameConfig.hpp"
#include "game/sound/SynthClips.hpp"
#include "platform/desktop/DesktopPlatform.hpp"
#include "support/Pictures.hpp"

namespace Marrowen::render {

using test_support::ColourDistance;
using test_support::PixelAt;
using test_support::SavePicture;

class CharacterWindow {
 public:
  // `configure` changes the settings, `prepare` the stored progress, before the scene loads.
  CharacterWindow(int width, int height, const std::function<void(GameConfig&)>& configure,
                  const std::function<void(engine::PreferenceStore&)>& prepare = nullptr);
  ~CharacterWindow();

  bool Ready() const { return platform_ != nullptr; }
  const std::string& Error() const { return error_; }
  engine::Engine& Engine() { return engine_; }
  const GameConfig& Config() const { return config_; }

  // Opens the character panel as the screens do: the panel alone is shown, every other screen element goes.
  // True when the panel is open afterwards.
  bool OpenPanel();
  CharacterScroller& Scroller();
  // The panel's node, "CharacterSelectionUI".
  engine::Node& PanelNode();

  // Starts a game and runs until its first board is dealt and dressed.
  bool StartAndDeal();
  void RunFrames(int count);
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
  // A drag with the mouse from one window point to another, `steps` motion events, one frame each.
  void DragMouse(engine::Vec2 from, engine::Vec2 to, int steps);
  // Where a world point appears through the carousel's camera, window pixels.
  engine::Vec2 CarouselPoint(engine::Vec3 world);

  // The frame as drawn now, written as <test-output>/<name>.png.
  engine::Bitmap Capture(const std::string& name);

 private:
  void PushMouse(Uint32 type, engine::Vec2 at, bool held);

  GameConfig config_;
  std::unique_ptr<SynthClips> clips_;
  engine::Engine engine_;
  std::unique_ptr<platform::desktop::DesktopPlatform> platform_;
  std::string error_;
  bool dealt_ = false;
  engine::Subscription dealWatch_;
};

}  // namespace Marrowen::render
