#include "platform/web/WebPlatform.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "drivers/gles3/Gles3Device.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/runtime/DeviceServices.hpp"
#include "engine/runtime/WebLink.hpp"

namespace platform::web {

namespace {

std::unique_ptr<engine::Gles3Device> MakeDevice() {
  auto device = std::make_unique<engine::Gles3Device>();
  // The clip's frames are copied out of the views the canvas has drawn (the canvas is not multisampled), and
  // come as the clip keeps them, RGB565: half the bytes to read back, none to convert.
  device->ReadViewsFromWindow(true, engine::PixelFormat::RGB565);
  return device;
}

// clang-format off
// 1 Android, 2 iOS or iPadOS (which calls itself a Mac with a touch screen), 0 anything else.
EM_JS(int, orbul_user_agent_kind, (void), {
  var agent = navigator.userAgent || "";
  if (/Android/i.test(agent)) return 1;
  if (/iPhone|iPad|iPod/i.test(agent)) return 2;
  if (/Macintosh/i.test(agent) && navigator.maxTouchPoints > 1) return 2;
  return 0;
});

// A new tab that cannot reach back into the game's page.
EM_JS(int, orbul_open_tab, (const char* url), {
  try {
    var opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
  } catch (e) {
    return 0;
  }
});
// The page takes a file the game shares (window.orbulShareFile(file, text, url), set by the page): 1 handed to
// the share sheet, 2 downloaded, 0 nothing done, -1 failed. Without the page's function nothing is done. The
// bytes are copied out of the program's memory first.
EM_JS(int, orbul_share_file, (const char* name, const char* type, const unsigned char* bytes, int size,
                              const char* text, const char* url), {
  var file = {
    name: UTF8ToString(name),
    type: UTF8ToString(type),
    bytes: HEAPU8.slice(bytes, bytes + size)
  };
  if (typeof window.orbulShareFile !== "function") {
    console.info("orbul: " + file.name + " (" + size + " bytes) is ready; this page shares no files");
    return 0;
  }
  try {
    return window.orbulShareFile(file, UTF8ToString(text), UTF8ToString(url)) | 0;
  } catch (e) {
    console.error("orbul: sharing " + file.name + " failed: " + e);
    return -1;
  }
});

// 1 when the player's system asks for less motion (prefers-reduced-motion), else 0.
EM_JS(int, orbul_prefers_reduced_motion, (void), {
  try {
    if (!Module.orbulMotionQuery && window.matchMedia) {
      Module.orbulMotionQuery = window.matchMedia("(prefers-reduced-motion: reduce)");
    }
    return Module.orbulMotionQuery && Module.orbulMotionQuery.matches ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// The element's size in CSS pixels, as getBoundingClientRect gives it, kept by a ResizeObserver: asking the
// layout for it at every frame costs the frame a style and layout check. 0 when there is no such element.
EM_JS(int, orbul_element_css_size, (const char* selector, double* width, double* height), {
  try {
    const element = document.querySelector(UTF8ToString(selector));
    if (!element) return 0;
    if (Module.orbulSized !== element) {
      Module.orbulSized = element;
      const box = element.getBoundingClientRect();
      Module.orbulSize = [box.width, box.height];
      if (Module.orbulSizeObserver) Module.orbulSizeObserver.disconnect();
      Module.orbulSizeObserver = typeof ResizeObserver === "function" ? new ResizeObserver(function() {
        const box = element.getBoundingClientRect();
        Module.orbulSize = [box.width, box.height];
      }) : null;
      if (Module.orbulSizeObserver) Module.orbulSizeObserver.observe(element);
    }
    if (!Module.orbulSizeObserver) {
      const box = element.getBoundingClientRect();
      Module.orbulSize = [box.width, box.height];
    }
    HEAPF64[width >> 3] = Module.orbulSize[0];
    HEAPF64[height >> 3] = Module.orbulSize[1];
    return 1;
  } catch (e) {
    return 0;
  }
});

// A short buzz through the Vibration API, where the browser has one (phones mostly; never throws).
EM_JS(int, orbul_vibrate, (int milliseconds), {
  try {
    if (typeof navigator.vibrate !== "function") return 0;
    return navigator.vibrate(milliseconds) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on

std::optional<engine::Key> MapKey(const char* key) {
  struct Name {
    const char* name;
    engine::Key key;
  };
  static constexpr Name kNames[] = {
      {"ArrowLeft", engine::Key::Left},
      {"ArrowRight", engine::Key::Right},
      {"ArrowUp", engine::Key::Up},
      {"ArrowDown", engine::Key::Down},
      {"w", engine::Key::W},
      {"W", engine::Key::W},
      {"a", engine::Key::A},
      {"p", engine::Key::P},
      {"P", engine::Key::P},
      {"A", engine::Key::A},
      {"s", engine::Key::S},
      {"S", engine::Key::S},
      {"d", engine::Key::D},
      {"D", engine::Key::D},
      {"Enter", engine::Key::Enter},
      {" ", engine::Key::Space},
      {"Escape", engine::Key::Escape},
  };
  for (const Name& name : kNames) {
    if (std::strcmp(name.name, key) == 0) return name.key;
  }
  return std::nullopt;
}

}  // namespace

engine::PlatformKind WebPlatformKind() {
  switch (orbul_user_agent_kind()) {
    case 1:
      return engine::PlatformKind::Android;
    case 2:
      return engine::PlatformKind::IPhone;
    default:
      return engine::PlatformKind::Other;
  }
}

WebPlatform::WebPlatform(engine::Engine& engine, const WebOptions& options)
    : engine_(engine), options_(options), viewResolution_(1.0, options.adaptiveResolution) {}

std::unique_ptr<WebPlatform> WebPlatform::Open(engine::Engine& engine, const WebOptions& options, std::string& error) {
  std::unique_ptr<WebPlatform> platform(new WebPlatform(engine, options));
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  // Not multisampled: the 3D views are, offscreen, while the frames afford it (ViewResolution); the text and
  // the UI smooth their own edges. The page makes this context first, with the same attributes (index.html).
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  // The game draws with WebGL 2 alone: turning every extension on asks the GPU process for each in turn, some
  // thirty waits before the first frame.
  attributes.enableExtensionsByDefault = EM_FALSE;
  const char* canvas = platform->options_.canvas.c_str();
  platform->context_ = emscripten_webgl_create_context(canvas, &attributes);
  if (platform->context_ <= 0) {
    error = "this browser gives no WebGL 2";
    return nullptr;
  }
  emscripten_webgl_make_context_current(platform->context_);
  platform->device_ = MakeDevice();

  engine.SetPlatform(WebPlatformKind());
  engine.SetLinkOpener([](const std::string& url) {
    if (!engine::IsOpenableLink(url)) {
      engine::Log::Warning("Refused to open a link that is not an http or https address.");
      return false;
    }
    return orbul_open_tab(url.c_str()) != 0;
  });
  engine.SetCameraCapturer([p = platform.get()](const engine::Camera& camera) { return p->CaptureCamera(camera); });
  engine.SetVibrator([](int milliseconds) { return orbul_vibrate(milliseconds) != 0; });
  platform->captures_ = std::make_unique<engine::OffscreenCaptures>(
      engine, [p = platform.get()]() -> engine::RenderDevice* { return p->contextLost_ ? nullptr : p->device_.get(); });
  // No file system here: a shared file goes to the page as bytes.
  engine.Device().SetFileSharer([](const engine::SharedFile& file) {
    const int done = orbul_share_file(file.name.c_str(), file.mimeType.c_str(), file.bytes.data(),
                                      static_cast<int>(file.bytes.size()), file.text.c_str(), file.url.c_str());
    switch (done) {
      case 1:
        return engine::ShareResult{engine::ShareOutcome::SheetOpened, {}};
      case 2:
        return engine::ShareResult{engine::ShareOutcome::Downloaded, {}};
      case 0:
        return engine::ShareResult{engine::ShareOutcome::Unavailable, {}};
      default:
        return engine::ShareResult{engine::ShareOutcome::Failed, "the page could not take it"};
    }
  });
  if (options.audio) platform->audio_.Open(engine.Audio());
  platform->ResizeCanvas();
  platform->renderHook_ = engine.AddStageHook(engine::FrameStage::Render, [p = platform.get()] { p->Render(); });

  void* self = platform.get();
  emscripten_set_touchstart_callback(canvas, self, EM_TRUE, &WebPlatform::OnTouch);
  emscripten_set_touchmove_callback(canvas, self, EM_TRUE, &WebPlatform::OnTouch);
  emscripten_set_touchend_callback(canvas, self, EM_TRUE, &WebPlatform::OnTouch);
  emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, &WebPlatform::OnTouch);
  emscripten_set_mousedown_callback(canvas, self, EM_TRUE, &WebPlatform::OnMouse);
  emscripten_set_mousemove_callback(canvas, self, EM_TRUE, &WebPlatform::OnMouse);
  emscripten_set_mouseup_callback(canvas, self, EM_TRUE, &WebPlatform::OnMouse);
  emscripten_set_mouseenter_callback(canvas, self, EM_TRUE, &WebPlatform::OnMouse);
  emscripten_set_mouseleave_callback(canvas, self, EM_TRUE, &WebPlatform::OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &WebPlatform::OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &WebPlatform::OnKey);
  emscripten_set_visibilitychange_callback(self, EM_TRUE, &WebPlatform::OnVisibility);
  emscripten_set_webglcontextlost_callback(canvas, self, EM_TRUE, &WebPlatform::OnContextLost);
  emscripten_set_webglcontextrestored_callback(canvas, self, EM_TRUE, &WebPlatform::OnContextRestored);
  EmscriptenVisibilityChangeEvent visibility;
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden) {
    platform->SetHidden(true);
  }
  return platform;
}

WebPlatform::~WebPlatform() {
  RemoveCallbacks();
  renderHook_.reset();
  engine_.SetLinkOpener({});
  engine_.SetCameraCapturer({});
  engine_.SetVibrator({});
  engine_.Device().SetFileSharer({});
  captures_.reset();
  audio_.Close();
  device_.reset();  // GL objects go while the context is still current
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// A null callback unregisters the handler for that target and event. The list has to mirror the
// registrations in Open: one left out would keep calling with a dangling pointer.
void WebPlatform::RemoveCallbacks() {
  const char* canvas = options_.canvas.c_str();
  emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseenter_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseleave_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
  emscripten_set_webglcontextlost_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_webglcontextrestored_callback(canvas, nullptr, EM_TRUE, nullptr);
}

void WebPlatform::ResizeCanvas() {
  const char* canvas = options_.canvas.c_str();
  double cssWidth = 0, cssHeight = 0;
  if (orbul_element_css_size(canvas, &cssWidth, &cssHeight) == 0) return;
  if (cssWidth <= 0 || cssHeight <= 0) return;
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, options_.maxPixelRatio);
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  int currentWidth = 0, currentHeight = 0;
  emscripten_get_canvas_element_size(canvas, &currentWidth, &currentHeight);
  if (currentWidth != width || currentHeight != height) emscripten_set_canvas_element_size(canvas, width, height);
  cssWidth_ = cssWidth;
  cssHeight_ = cssHeight;
  pixelRatio_ = static_cast<double>(width) / cssWidth;
  viewResolution_.SetPixelRatio(pixelRatio_);
  engine_.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
  // The page keeps the canvas inside the safe area (index.html), so the engine sees no insets; tap targets
  // and small print are measured in CSS pixels.
  engine_.SetPixelsPerPoint(static_cast<float>(pixelRatio_));
  // Read every frame (one kept query), so a change of the system's setting takes effect at once.
  engine_.SetSystemReducedMotion(orbul_prefers_reduced_motion() != 0);
}

engine::Vec2 WebPlatform::ToPixels(double cssX, double cssY) const {
  const engine::Vec2 screen = engine_.ScreenSize();
  const double sx = cssWidth_ > 0 ? screen.x / cssWidth_ : 1.0;
  const double sy = cssHeight_ > 0 ? screen.y / cssHeight_ : 1.0;
  return {static_cast<float>(cssX * sx), static_cast<float>(cssY * sy)};
}

void WebPlatform::Render() {
  if (hidden_ || contextLost_ || !device_) return;
  const engine::Vec2 size = engine_.ScreenSize();
  sceneRenderer_.Build(engine_.GetScene(), static_cast<int>(size.x), static_cast<int>(size.y), frame_);
  const ViewLevel level = viewResolution_.Current();
  device_->SetViewResolution(level.scale, level.samples);
  device_->Draw(frame_);
}

std::optional<engine::Bitmap> WebPlatform::CaptureCamera(const engine::Camera& camera) {
  if (contextLost_ || !device_) return std::nullopt;
  const engine::Vec2 size = engine_.ScreenSize();
  engine::SceneRenderer renderer;  // its own: the on-screen renderer keeps its label layouts
  engine::RenderFrame frame;
  renderer.BuildCameraView(engine_.GetScene(), camera, static_cast<int>(size.x), static_cast<int>(size.y), frame);
  return device_->DrawToBitmap(frame);
}

void WebPlatform::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  audio_.SetPaused(hidden);
  if (hidden) engine_.OnSuspend.Raise();
  // Back again: the first frame advances by one frame, not by the time spent away.
  if (!hidden) {
    haveLastFrame_ = false;
    framePicker_.Reset();
  }
}

void WebPlatform::RunFrame(double nowMilliseconds) {
  if (hidden_) return;
  framePicker_.SetTargetRate(engine_.TargetFrameRate());
  if (!framePicker_.ShouldRun(nowMilliseconds)) return;
  ResizeCanvas();
  double delta = 1.0 / 60.0;
  if (haveLastFrame_) {
    delta = std::max(0.0, (nowMilliseconds - lastFrameMilliseconds_) / 1000.0);
    const int target = engine_.TargetFrameRate();
    viewResolution_.FrameRan(delta * 1000.0, 1000.0 / (target > 0 ? target : 60));
  }
  lastFrameMilliseconds_ = nowMilliseconds;
  haveLastFrame_ = true;
  // The sound and the resolution follow the real time; game time may run by frames (tests on a busy machine).
  engine_.Tick(options_.fixedStep ? 1.0 / 60.0 : delta);
  audio_.Update(delta);
  ++framesDrawn_;
}

bool WebPlatform::HandleTouch(int type, const EmscriptenTouchEvent& event) {
  engine::Input& input = engine_.GetInput();
  for (int i = 0; i < event.numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event.touches[i];
    if (!touch.isChanged) continue;
    const engine::Vec2 at = ToPixels(static_cast<double>(touch.targetX), static_cast<double>(touch.targetY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (touchId_ >= 0) continue;  // one pointer: later fingers are ignored
      touchId_ = touch.identifier;
      input.InjectPointerDown(at);
    } else if (touch.identifier == touchId_) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        input.InjectPointerMove(at);
      } else {
        input.InjectPointerUp(at);
        touchId_ = -1;
      }
    }
  }
  return true;  // no scrolling, zooming or mouse events made up from the touch
}

bool WebPlatform::HandleMouse(int type, const EmscriptenMouseEvent& event) {
  engine::Input& input = engine_.GetInput();
  const engine::Vec2 at = ToPixels(static_cast<double>(event.targetX), static_cast<double>(event.targetY));
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (event.button != 0) return false;
      mouseDown_ = true;
      input.InjectPointerDown(at);
      return true;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (event.button != 0 || !mouseDown_) return false;
      mouseDown_ = false;
      input.InjectPointerUp(at);
      return true;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      input.InjectPointerMove(at);
      return false;
    case EMSCRIPTEN_EVENT_MOUSEENTER:
      input.InjectHover(true);
      return false;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
      // A drag that leaves the page ends there.
      if (mouseDown_) input.InjectPointerUp(at);
      mouseDown_ = false;
      input.InjectHover(false);
      return false;
    default:
      return false;
  }
}

bool WebPlatform::HandleKey(int type, const EmscriptenKeyboardEvent& event) {
  const std::optional<engine::Key> key = MapKey(event.key);
  if (!key) return false;
  if (event.repeat) return true;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    engine_.GetInput().InjectKeyDown(*key);
  } else {
    engine_.GetInput().InjectKeyUp(*key);
  }
  return true;  // the arrows and space do not scroll the page
}

// EM_TRUE makes Emscripten call preventDefault on the browser's event. The mouse and key callbacks
// below pass their handler's answer on in the same way.
EM_BOOL WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  return static_cast<WebPlatform*>(self)->HandleTouch(type, *event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  return static_cast<WebPlatform*>(self)->HandleMouse(type, *event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebPlatform::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  return static_cast<WebPlatform*>(self)->HandleKey(type, *event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebPlatform::OnContextLost(int, const void*, void* self) {
  engine::Log::Warning("The browser took the game's WebGL context away; drawing waits until it comes back.");
  WebPlatform& platform = *static_cast<WebPlatform*>(self);
  platform.contextLost_ = true;
  // Nothing is drawn until it is back: the game stops its clock and waits on its pause panel.
  platform.engine_.OnSuspend.Raise();
  // Its objects died with the context; releasing them now, while every GL call is ignored, keeps the
  // restored context free of stale names.
  platform.device_.reset();
  return EM_TRUE;  // asks the browser to restore it
}

EM_BOOL WebPlatform::OnContextRestored(int, const void*, void* self) {
  WebPlatform& platform = *static_cast<WebPlatform*>(self);
  emscripten_webgl_make_context_current(platform.context_);
  // A fresh device makes and uploads everything again.
  platform.device_ = MakeDevice();
  platform.contextLost_ = false;
  engine::Log::Info("The game's WebGL context is back.");
  return EM_TRUE;
}

EM_BOOL WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  static_cast<WebPlatform*>(self)->SetHidden(event->hidden != 0);
  return EM_FALSE;
}

}  // namespace platform::web
