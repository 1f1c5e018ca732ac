#pragma once
// The web platform: the page's canvas, its input, Web Audio and the browser's storage around one engine.
//
// The browser runs the loop: at each animation frame the game runs (as many a second as its target rate, see
// FramePicker) the platform sizes the canvas's drawing buffer to its CSS size times the device pixel ratio, ticks the
// engine with the time since the last frame (the engine draws at its render stage through the GL ES 3 device, which is
// WebGL 2 here) and tops up the audio queue. Touches and the mouse become the engine's one pointer (a second finger is
// ignored), keys the engine's keys. While the page is hidden the game stands still: no ticks, no drawing, the audio
// context suspended; the first frame back advances by one frame, not by the time spent away. A lost WebGL context
// (phones drop them under memory pressure or after long in the background) draws nothing until the browser restores it;
// then a fresh device uploads everything again.
#include <emscripten/html5.h>

#include <memory>
#include <optional>
#include <string>

#include "drivers/gles3/Gles3Device.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/Bitmap.hpp"
#include "engine/render/OffscreenCaptures.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/runtime/Engine.hpp"
#include "platform/web/FramePicker.hpp"
#include "platform/web/ViewResolution.hpp"
#include "platform/web/WebAudioDevice.hpp"

namespace platform::web {

struct WebOptions {
  std::string canvas = "#canvas";  // the canvas's CSS selector
  double maxPixelRatio = 3.0;      // sharper than this costs fill rate without a visible gain
  bool audio = true;
  // The 3D views' resolution adapts when frames run long (see ViewResolution); false keeps it full, with four
  // samples per pixel (captures and picture tests).
  bool adaptiveResolution = true;
  // Each frame moves game time on by one fixed step instead of the time since the last frame (tests).
  bool fixedStep = false;
};

class WebPlatform {
 public:
  // Takes the canvas, a WebGL 2 context and the input for `engine`; null with `error` set when the browser
  // gives no WebGL 2.
  static std::unique_ptr<WebPlatform> Open(engine::Engine& engine, const WebOptions& options, std::string& error);
  ~WebPlatform();
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // One animation frame at the browser's clock (milliseconds); on a display faster than the game's target rate
  // some of them are skipped (see FramePicker).
  void RunFrame(double nowMilliseconds);

  long FramesDrawn() const { return framesDrawn_; }
  bool Hidden() const { return hidden_; }
  // Drawing-buffer pixels per CSS pixel of the canvas.
  double PixelRatio() const { return pixelRatio_; }
  // How finely the 3D views are drawn now.
  ViewLevel ViewResolutionNow() const { return viewResolution_.Current(); }
  // What `camera` alone sees (no other camera, no UI), rendered offscreen at the drawing buffer's size: the
  // engine's camera capture (Engine::CaptureCamera) on this platform.
  std::optional<engine::Bitmap> CaptureCamera(const engine::Camera& camera);

 private:
  WebPlatform(engine::Engine& engine, const WebOptions& options);
  void ResizeCanvas();
  void Render();
  engine::Vec2 ToPixels(double cssX, double cssY) const;
  bool HandleTouch(int type, const EmscriptenTouchEvent& event);
  bool HandleMouse(int type, const EmscriptenMouseEvent& event);
  bool HandleKey(int type, const EmscriptenKeyboardEvent& event);
  void SetHidden(bool hidden);
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL OnContextLost(int type, const void* reserved, void* self);
  static EM_BOOL OnContextRestored(int type, const void* reserved, void* self);
  void RemoveCallbacks();

  engine::Engine& engine_;
  WebOptions options_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::unique_ptr<engine::Gles3Device> device_;
  std::unique_ptr<engine::OffscreenCaptures> captures_;  // goes before the device
  engine::SceneRenderer sceneRenderer_;
  engine::RenderFrame frame_;
  WebAudioDevice audio_;
  FramePicker framePicker_;
  ViewResolution viewResolution_;
  std::shared_ptr<void> renderHook_;
  double lastFrameMilliseconds_ = 0;
  bool haveLastFrame_ = false;
  bool hidden_ = false;
  bool contextLost_ = false;
  bool mouseDown_ = false;
  long touchId_ = -1;  // the finger that is the pointer; -1: none
  double pixelRatio_ = 1.0;
  double cssWidth_ = 0, cssHeight_ = 0;
  long framesDrawn_ = 0;
};

// The platform's kind from the browser's user agent: Android, iPhone (iOS and iPadOS), else other.
engine::PlatformKind WebPlatformKind();

}  // namespace platform::web
