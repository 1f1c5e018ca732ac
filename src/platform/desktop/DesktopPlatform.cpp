/*
 * Runs one engine inside an SDL window: it feeds input in, draws what the engine's scene holds and
 * paces the frames. Open wires callbacks and a render hook into the engine, and the destructor
 * takes them out again. RunFrame drains the events, ticks the engine, which calls Render through
 * the hook, then swaps and sleeps. Window events set the minimised and unfocused flags, from which
 * SetInactive decides whether frames run at all. Captures build a separate frame and draw it to a
 * bitmap, leaving the on-screen frame alone.
 */
#include "platform/desktop/DesktopPlatform.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "drivers/gles3/Gles3Device.hpp"
#include "engine/input/Input.hpp"
#include "engine/runtime/DeviceServices.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/SafeWrite.hpp"
#include "platform/desktop/PicturesFolder.hpp"

namespace platform::desktop {

namespace {

// Keycodes follow the keyboard layout, so W, A, S and D are the letters the player's layout gives,
// not fixed positions. A key without a mapping gives nullopt, which HandleKey drops.
std::optional<engine::Key> MapKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT:
      return engine::Key::Left;
    case SDLK_RIGHT:
      return engine::Key::Right;
    case SDLK_UP:
      return engine::Key::Up;
    case SDLK_DOWN:
      return engine::Key::Down;
    case SDLK_w:
      return engine::Key::W;
    case SDLK_a:
      return engine::Key::A;
    case SDLK_s:
      return engine::Key::S;
    case SDLK_d:
      return engine::Key::D;
    case SDLK_p:
      return engine::Key::P;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return engine::Key::Enter;
    case SDLK_SPACE:
      return engine::Key::Space;
    case SDLK_ESCAPE:
      return engine::Key::Escape;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Only engine::FileError becomes a Failed result carrying its message; any other exception goes on
// to the caller.
engine::ShareResult SaveInPicturesFolder(const engine::SharedFile& file) {
  const PicturesFolderChoice choice =
      ChoosePicturesFolder([](const char* name) { return std::getenv(name); }, engine::files::PersistentDataPath());
  std::error_code ignored;  // a folder that cannot be made fails the write below, with its reason
  // The folder is made only when the choice came from XDG; otherwise the write relies on it being
  // there.
  if (choice.fromXdg) std::filesystem::create_directories(choice.folder, ignored);
  try {
    return {engine::ShareOutcome::Saved,
            engine::files::WriteFileSafely(choice.folder, file.name, file.bytes, engine::files::Existing::Keep)};
  } catch (const engine::FileError& error) {
    return {engine::ShareOutcome::Failed, error.what()};
  }
}

DesktopPlatform::DesktopPlatform(engine::Engine& engine, const DesktopOptions& options)
    : engine_(engine), options_(options) {}

// The order matters: the window brings the GL context that the device works with, and the render
// hook comes last, when everything Render uses is in place. When the window fails, the half-built
// object is destroyed on return, so the destructor has to cope with null members.
std::unique_ptr<DesktopPlatform> DesktopPlatform::Open(engine::Engine& engine, const DesktopOptions& options,
                                                       std::string& error) {
  std::unique_ptr<DesktopPlatform> platform(new DesktopPlatform(engine, options));
  platform->window_ = DesktopWindow::Open(options.window, error);
  if (!platform->window_) return nullptr;
  auto device = std::make_unique<engine::Gles3Device>();
  // The views get samples of their own only when the window has none, so edges are not smoothed
  // twice.
  if (platform->window_->Samples() == 0) device->SetViewResolution(1.0f, options.viewSamples);
  platform->device_ = std::move(device);
  engine.SetPlatform(engine::PlatformKind::Other);
  // The callbacks hold raw pointers into this object. They stay good because it lives on the heap
  // and cannot be copied, and the destructor clears them before its members go.
  engine.SetLinkOpener([links = &platform->links_](const std::string& url) { return links->Open(url); });
  engine.SetCameraCapturer([p = platform.get()](const engine::Camera& camera) { return p->CaptureCamera(camera); });
  platform->captures_ =
      std::make_unique<engine::OffscreenCaptures>(engine, [p = platform.get()] { return p->device_.get(); });
  // A shared picture or clip is saved in the player's pictures folder, never over another file.
  engine.Device().SetFileSharer([](const engine::SharedFile& file) { return SaveInPicturesFolder(file); });
  engine.Device().SetFolderOpener(
      [links = &platform->links_](const std::string& folder) { return links->OpenFolder(folder); });
  if (options.audio) platform->audio_.Open(engine.Audio());
  // Gives the engine a real screen size before its first tick.
  platform->UpdateScreenSize();
  platform->renderHook_ = engine.AddStageHook(engine::FrameStage::Render, [p = platform.get()] { p->Render(); });
  return platform;
}

// First the engine is cut off, so that no hook or callback can reach an object being torn down.
// The captures go before the device they fetch through their callback, and the window, a member,
// is released only after this body has run.
DesktopPlatform::~DesktopPlatform() {
  renderHook_.reset();
  engine_.SetLinkOpener({});
  engine_.SetCameraCapturer({});
  engine_.Device().SetFileSharer({});
  engine_.Device().SetFolderOpener({});
  captures_.reset();
  audio_.Close();
  device_.reset();  // GL objects go while the context is still current
}

// Scales each axis by drawable pixels per window point: in a window 800 points and 1600 pixels
// wide, x = 100 becomes 200. An axis of zero size keeps a scale of 1, which avoids a division by
// zero.
engine::Vec2 DesktopPlatform::ToPixels(int pointX, int pointY) const {
  int pointWidth = 0, pointHeight = 0, pixelWidth = 0, pixelHeight = 0;
  window_->PointSize(pointWidth, pointHeight);
  window_->DrawableSize(pixelWidth, pixelHeight);
  const float sx = pointWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pointWidth) : 1.0f;
  const float sy = pointHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(pointHeight) : 1.0f;
  return {static_cast<float>(pointX) * sx, static_cast<float>(pointY) * sy};
}

void DesktopPlatform::UpdateScreenSize() {
  int width = 0, height = 0;
  window_->DrawableSize(width, height);
  // An empty drawable leaves the last good size in the engine.
  if (width > 0 && height > 0) engine_.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
  // A HiDPI window draws more pixels than it has points: tap targets are measured in points.
  int pointWidth = 0, pointHeight = 0;
  window_->PointSize(pointWidth, pointHeight);
  if (width > 0 && pointWidth > 0)
    engine_.SetPixelsPerPoint(static_cast<float>(width) / static_cast<float>(pointWidth));
}

double DesktopPlatform::FrameRate() const {
  const int target = engine_.TargetFrameRate();
  return target > 0 ? target : window_->DisplayRate();
}

// Acts only on a change, so repeated window events neither raise OnSuspend again nor reset the
// frame schedule.
void DesktopPlatform::SetInactive(bool inactive) {
  if (!options_.pauseWhenInactive) inactive = minimised_;  // a minimised window never draws
  if (inactive == inactive_) return;
  inactive_ = inactive;
  audio_.SetPaused(inactive);
  if (inactive) engine_.OnSuspend.Raise();
  if (!inactive) {
    // A fresh schedule: the first frame back advances by one period, not by the time spent away.
    haveLastFrame_ = false;
    pacer_.Reset();
  }
}

// Minimised and unfocused are kept apart because their events arrive independently: a window
// restored without focus still counts as inactive until the focus comes too.
void DesktopPlatform::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      unfocused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      unfocused_ = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_ENTER:
      engine_.GetInput().InjectHover(true);
      break;
    case SDL_WINDOWEVENT_LEAVE:
      engine_.GetInput().InjectHover(false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      break;
    default:
      break;
  }
  SetInactive(minimised_ || unfocused_);
}

// Repeats are dropped, so a held key gives the engine one down and one up. F11 is handled here and
// never reaches the game; its release falls through to MapKey, which does not know it.
void DesktopPlatform::HandleKey(const SDL_KeyboardEvent& event) {
  if (event.repeat) return;
  if (event.type == SDL_KEYDOWN && event.keysym.sym == SDLK_F11) {
    window_->ToggleFullscreen();
    return;
  }
  const std::optional<engine::Key> key = MapKey(event.keysym.sym);
  if (!key) return;
  if (event.type == SDL_KEYDOWN) {
    engine_.GetInput().InjectKeyDown(*key);
  } else {
    engine_.GetInput().InjectKeyUp(*key);
  }
}

void DesktopPlatform::HandleEvent(const SDL_Event& event) {
  engine::Input& input = engine_.GetInput();
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key);
      break;
    // Touches arrive as fingers; the mouse events SDL makes up from them are dropped.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        input.InjectPointerDown(ToPixels(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        input.InjectPointerUp(ToPixels(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) input.InjectPointerMove(ToPixels(event.motion.x, event.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const engine::Vec2 screen = engine_.ScreenSize();
      // SDL gives finger positions as fractions of the window, so they are scaled by the screen
      // size and not by ToPixels: 0.25 on a screen 1920 wide is 480.
      const engine::Vec2 at{event.tfinger.x * screen.x, event.tfinger.y * screen.y};
      if (event.type == SDL_FINGERDOWN) {
        input.InjectPointerDown(at);
      } else if (event.type == SDL_FINGERUP) {
        input.InjectPointerUp(at);
      } else {
        input.InjectPointerMove(at);
      }
      break;
    }
    default:
      break;
  }
}

void DesktopPlatform::Render() {
  if (inactive_) return;
  const engine::Vec2 size = engine_.ScreenSize();
  // The frame is built even when it will not be drawn, so that layout goes on as usual.
  sceneRenderer_.Build(engine_.GetScene(), static_cast<int>(size.x), static_cast<int>(size.y), frame_);
  if (!options_.drawFrames) return;
  // The pictures a frame shows first (the start screen's art) are painted side by side before it is drawn.
  frameTextures_.clear();
  for (const engine::UiDraw& draw : frame_.ui) frameTextures_.push_back(draw.texture);
  for (const engine::RenderView& view : frame_.views) {
    for (const engine::MeshDraw& mesh : view.meshes) frameTextures_.push_back(mesh.texture);
  }
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
  engine_.Textures().PaintTogether(frameTextures_, std::max(1u, std::thread::hardware_concurrency()));
  device_->Draw(frame_);
}

// Uses a local frame, so frame_ keeps the last on-screen one, but shares the on-screen renderer
// and with it the label layouts.
std::optional<engine::Bitmap> DesktopPlatform::Capture() {
  const engine::Vec2 size = engine_.ScreenSize();
  engine::RenderFrame frame;
  sceneRenderer_.Build(engine_.GetScene(), static_cast<int>(size.x), static_cast<int>(size.y), frame);
  return device_->DrawToBitmap(frame);
}

std::optional<engine::Bitmap> DesktopPlatform::CaptureCamera(const engine::Camera& camera) {
  const engine::Vec2 size = engine_.ScreenSize();
  engine::SceneRenderer renderer;  // its own: the on-screen renderer keeps its label layouts
  engine::RenderFrame frame;
  renderer.BuildCameraView(engine_.GetScene(), camera, static_cast<int>(size.x), static_cast<int>(size.y), frame);
  return device_->DrawToBitmap(frame);
}

// While inactive, a turn handles events and returns true without ticking. The wait wakes early for
// an event, so regaining focus is noticed at once, and the same turn can go on to run a frame.
bool DesktopPlatform::RunFrame() {
  SDL_Event event;
  if (inactive_ && !closed_) {
    // Standing still: sleep on the event queue instead of running frames.
    if (SDL_WaitEventTimeout(&event, options_.inactiveWaitMilliseconds)) HandleEvent(event);
  }
  while (SDL_PollEvent(&event)) HandleEvent(event);
  // Checked before the tick, so a closed window gets no further frame.
  if (closed_ || engine_.QuitRequested()) return false;
  if (inactive_) return true;

  UpdateScreenSize();
  const double rate = FrameRate();
  // The rate is looked up each frame because the engine's target or the window's display can
  // change; the pacer is told only when the whole number differs.
  if (static_cast<int>(rate) != pacedRate_) {
    pacedRate_ = static_cast<int>(rate);
    pacer_.SetTargetRate(rate);
  }
  const auto now = FramePacer::Clock::now();
  // Without an earlier frame to measure from, at the start or after a pause, one period is
  // assumed: 1/60, about 0.0167 s, at 60 frames a second.
  double delta = 1.0 / rate;
  if (options_.fixedStep) {
    delta = *options_.fixedStep;
  } else if (haveLastFrame_) {
    delta = std::chrono::duration<double>(now - lastFrame_).count();
  }
  // Taken from the same reading as delta, so the time spent in the tick, the swap and the sleep
  // counts towards the next frame's delta.
  lastFrame_ = now;
  haveLastFrame_ = true;
  pacer_.BeginFrame(now);

  // The tick draws through the render hook, so the swap has to follow it.
  engine_.Tick(delta);
  audio_.Update(delta);
  if (options_.drawFrames) window_->Swap();
  if (framesDrawn_++ == 0) firstPresented_ = std::chrono::system_clock::now();

  if (!options_.fixedStep) {
    const auto wait = pacer_.WaitBeforeNextFrame(FramePacer::Clock::now());
    if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(wait);
  }
  // Asked again because the tick itself may have requested the end.
  return !closed_ && !engine_.QuitRequested();
}

}  // namespace platform::desktop
