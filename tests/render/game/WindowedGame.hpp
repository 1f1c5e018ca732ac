#pragma once
// The game in a real (hidden) window on the desktop platform, built as the game binary builds it, for tests
// that look at what is drawn: frames at a fixed step, pixels read back, platform events pushed into SDL's
// queue as the window system would deliver them.
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/render/Bitmap.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/config/GameConfig.hpp"
#include "game/sound/SynthClips.hpp"
#include "platform/desktop/DesktopPlatform.hpp"
#include "support/Pictures.hpp"

namespace Marrowen::render {

using test_support::ColourDistance;
using test_support::PixelAt;
using test_support::SavePicture;

struct WindowedGameOptions {
  int width = 540;
  int height = 960;
  std::optional<double> fixedStep = 1.0 / 60.0;
  // Frames between captures are laid out but not drawn (a capture draws its own frame); true for tests of
  // what the drawn frames themselves do (read-backs of the window's frames, such as the clip recorder).
  bool drawFrames = false;
};

class WindowedGame {
 public:
  explicit WindowedGame(const WindowedGameOptions& options = {});
  ~WindowedGame();

  // False (with the reason in Error()) when no window could be opened.
  bool Ready() const { return platform_ != nullptr; }
  const std::string& Error() const { return error_; }

  engine::Engine& Engine() { return engine_; }
  platform::desktop::DesktopPlatform& Platform() { return *platform_; }
  const GameConfig& Config() const { return config_; }

  void RunFrames(int count);
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000);
  // Starts a game and runs until its first board is dealt and dressed.
  bool StartAndDeal();

  // Where a world point appears, in pixels.
  engine::Vec2 ScreenPoint(engine::Vec3 world);
  // Pushes a left click at a pixel of the window (SDL's own event, as a mouse would make).
  void PushClick(engine::Vec2 pixel);
  void PushKey(SDL_Keycode key);
  void PushWindowEvent(SDL_WindowEventID event);

  // The frame as drawn now, written as <test-output>/<name>.png for a person to look at.
  engine::Bitmap Capture(const std::string& name);
  // The player dies, as a push that does not fit makes them.
  void Die();

 private:
  GameConfig config_;
  std::unique_ptr<SynthClips> clips_;
  engine::Engine engine_;
  std::unique_ptr<platform::desktop::DesktopPlatform> platform_;
  std::string error_;
  bool dealt_ = false;
  engine::Subscription dealWatch_;
};

// The colour family a lit pixel belongs to: "Top", "Bottom", "Left", "Right" (the side colours) or "neutral"
// (the board's white), whichever is nearest once the brightness is taken out (light and shade change
// brightness, not the hue).
std::string Family(engine::Color pixel, const GameConfig::Look& look);

// A UI node's rectangle on the screen, in pixels.
engine::Rect ScreenRectOf(const engine::Node& node);

}  // namespace Marrowen::render
