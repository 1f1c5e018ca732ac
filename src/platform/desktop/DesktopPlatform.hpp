#pragma once
// The desktop platform: the window, its events, the renderer and the sound card around one engine.
//
// Each frame: SDL's events (pointer, keys, window) → the engine's tick (which draws at its render stage) →
// swap → a sleep until the next frame is due at the engine's target frame rate (-1: the display's rate).
// While the window is minimised, hidden or out of focus, the game stands still: no ticks, no drawing, the
// sound card paused, and the loop waits on events instead of running; coming back starts a fresh frame
// schedule, so game time does not jump.
#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.hpp"
#include "engine/render/OffscreenCaptures.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/runtime/DeviceServices.hpp"
#include "platform/desktop/DesktopWindow.hpp"
#include "platform/desktop/FramePacer.hpp"
#include "platform/desktop/LinkOpener.hpp"
#include "platform/desktop/SdlAudioDevice.hpp"

namespace engine {
class Engine;
}

namespace platform::desktop {

struct DesktopOptions {
  WindowOptions window;
  // Samples per pixel of the 3D views, drawn offscreen and resolved onto the window before the UI is drawn
  // over them, where the window itself is not multisampled.
  int viewSamples = 4;
  // Every frame advances the game by exactly this many seconds, whatever the clock says, and frames run
  // back to back (repeatable pictures and tests); none: real time, paced.
  std::optional<double> fixedStep;
  bool pauseWhenInactive = true;
  int inactiveWaitMilliseconds = 250;  // how long one turn of the loop sleeps on the event queue while inactive
  bool audio = true;
  // False: frames run and are laid out as usual but not drawn nor shown; only captures draw (picture tests, for
  // which a software rasteriser's frames are most of the time).
  bool drawFrames = true;
};

// The desktop's file sharer: saves the file in the pictures folder (PicturesFolder.hpp), never over another
// file (a taken name gets a number), through a temporary file renamed into place.
engine::ShareResult SaveInPicturesFolder(const engine::SharedFile& file);

class DesktopPlatform {
 public:
  // Opens the window, the renderer and the sound card for `engine`; null with `error` set when there is no
  // display or no OpenGL ES 3 context.
  static std::unique_ptr<DesktopPlatform> Open(engine::Engine& engine, const DesktopOptions& options,
                                               std::string& error);
  ~DesktopPlatform();
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  // One turn of the loop. False once the window has been closed or the engine asked to quit.
  bool RunFrame();

  bool Inactive() const { return inactive_; }
  long FramesDrawn() const { return framesDrawn_; }
  // When the first frame of the game was handed to the window (right after its swap); the epoch before.
  std::chrono::system_clock::time_point FirstPresented() const { return firstPresented_; }
  engine::RenderStats LastStats() const { return device_->LastStats(); }
  DesktopWindow& Window() { return *window_; }
  // The screen as the game sees it now, rendered offscreen at the drawable size (RGBA8, top row first).
  std::optional<engine::Bitmap> Capture();
  // What `camera` alone sees (no other camera, no UI), rendered offscreen at the drawable size: the engine's
  // camera capture (Engine::CaptureCamera) on this platform.
  std::optional<engine::Bitmap> CaptureCamera(const engine::Camera& camera);
  // Where a window point (as in SDL's mouse events) lands in drawable pixels.
  engine::Vec2 ToPixels(int pointX, int pointY) const;

 private:
  DesktopPlatform(engine::Engine& engine, const DesktopOptions& options);
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleKey(const SDL_KeyboardEvent& event);
  void SetInactive(bool inactive);
  void Render();
  void UpdateScreenSize();
  double FrameRate() const;

  engine::Engine& engine_;
  DesktopOptions options_;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<engine::RenderDevice> device_;
  std::unique_ptr<engine::OffscreenCaptures> captures_;  // goes before the device
  engine::SceneRenderer sceneRenderer_;
  engine::RenderFrame frame_;
  std::vector<engine::TextureId> frameTextures_;  // the textures a frame draws, kept for the next
  SdlAudioDevice audio_;
  LinkOpener links_;
  FramePacer pacer_;
  std::shared_ptr<void> renderHook_;
  FramePacer::Clock::time_point lastFrame_{};
  bool haveLastFrame_ = false;
  bool inactive_ = false;
  bool minimised_ = false;
  bool unfocused_ = false;
  bool closed_ = false;
  long framesDrawn_ = 0;
  std::chrono::system_clock::time_point firstPresented_{};
  int pacedRate_ = 0;
};

}  // namespace platform::desktop
