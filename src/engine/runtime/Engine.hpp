#pragma once
// The engine: its services and the frame tick. A platform creates one Engine, registers the scenes, loads the
// first one and then calls Tick once per frame. Components reach it through their node, and class-wide code
// (shared instances) through Engine::Current().
//
// Frame order: input (UI, then taps) → starts → updates → resumed tasks and delayed calls → contacts →
// render → end-of-frame waits → end-of-frame destruction → a scene load asked for during the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/TaskScheduler.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/Bitmap.hpp"
#include "engine/render/Layers.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/storage/Resources.hpp"

namespace engine {

class Input;
class PhysicsWorld;
class Font;
class Camera;

enum class PlatformKind { Other, Android, IPhone, Desktop, Web, Headless };

enum class FrameStage { Input, Contacts, Render };

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this program; there is one at a time.
  static Engine& Current();
  static bool HasCurrent();

  Time& GetTime() { return time_; }
  Random& GetRandom() { return random_; }
  // The local clock and the device's time zone (tests fix the time and the zone).
  Clock& GetClock() { return clock_; }
  TaskScheduler& Tasks() { return tasks_; }
  Scene& GetScene() { return *scene_; }
  SceneManager& Scenes() { return scenes_; }
  Resources& GetResources() { return *resources_; }
  void SetResources(Resources& resources) { resources_ = &resources; }
  PreferenceStore& Prefs() { return *prefs_; }
  // The mixer every audio player plays into; the platform's audio device pulls from it.
  const std::shared_ptr<AudioMixer>& Audio() const { return mixer_; }
  void SetPrefs(std::unique_ptr<PreferenceStore> prefs);

  // Colliders, kinematic bodies and contacts (stepped at FrameStage::Contacts); ray casts.
  PhysicsWorld& Physics() { return *physics_; }
  // The pointer of this frame; platforms queue their pointer events here (handled at FrameStage::Input).
  Input& GetInput() { return *input_; }
  // Render layers by name.
  LayerRegistry& Layers() { return layers_; }
  // Textures the renderer may draw with, by name.
  TextureRegistry& Textures() { return textures_; }
  // The font of every label (null until the platform or a test sets one: labels then draw nothing).
  const std::shared_ptr<const Font>& GetFont() const { return font_; }
  void SetFont(std::shared_ptr<const Font> font) { font_ = std::move(font); }
  // The screen (window) size in pixels, set by the platform; cameras and UI layout read it.
  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  // The UI canvas's reference size: UI lengths are in its pixels, and it is fitted whole into the screen
  // (see ui/Canvas.hpp). 1080 × 1920 unless set.
  Vec2 CanvasReference() const { return canvasReference_; }
  void SetCanvasReference(Vec2 size) { canvasReference_ = size; }
  // The screen's edges that the system covers (a notch, rounded corners, a home bar), in pixels from each
  // edge. Zero unless the platform sets them (see ui/ScreenZones.hpp).
  Insets SafeInsets() const { return safeInsets_; }
  void SetSafeInsets(Insets insets) { safeInsets_ = insets; }
  // Less motion — no camera shake, fewer particles, fades instead of slides — when the system asks for it
  // (the web's prefers-reduced-motion) or the player does (a setting).
  bool ReducedMotion() const { return systemReducedMotion_ || playerReducedMotion_; }
  void SetSystemReducedMotion(bool on) { systemReducedMotion_ = on; }
  void SetPlayerReducedMotion(bool on) { playerReducedMotion_ = on; }
  bool PlayerReducedMotion() const { return playerReducedMotion_; }
  // Screen pixels per point (CSS pixel on the web, screen point on a HiDPI desktop): 1 unless set.
  float PixelsPerPoint() const { return pixelsPerPoint_; }
  void SetPixelsPerPoint(float ratio) { pixelsPerPoint_ = ratio > 0 ? ratio : 1.0f; }

  // Opens a link with the platform (a browser); false when the platform cannot or refuses the value.
  using LinkOpener = std::function<bool(const std::string& url)>;
  void SetLinkOpener(LinkOpener opener) { linkOpener_ = std::move(opener); }
  bool OpenLink(const std::string& url) const { return linkOpener_ && linkOpener_(url); }

  // Asks the device for a short vibration (a phone's motor); false where there is none or it refuses.
  using Vibrator = std::function<bool(int milliseconds)>;
  void SetVibrator(Vibrator vibrator) { vibrator_ = std::move(vibrator); }
  bool Vibrate(int milliseconds) const { return vibrator_ && vibrator_(milliseconds); }

  // Renders what one camera alone sees (its view: no other camera, no UI) into an offscreen target of the
  // screen's size and reads the pixels back (RGBA8, top row first). The platform's renderer provides it;
  // none without one (the headless platform draws nothing) or when the target cannot be made.
  using CameraCapturer = std::function<std::optional<Bitmap>(const Camera& camera)>;
  void SetCameraCapturer(CameraCapturer capturer) { cameraCapturer_ = std::move(capturer); }
  std::optional<Bitmap> CaptureCamera(const Camera& camera) const {
    return cameraCapturer_ ? cameraCapturer_(camera) : std::nullopt;
  }

  PlatformKind Platform() const { return platform_; }
  void SetPlatform(PlatformKind kind) { platform_ = kind; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Systems (input, physics, renderer) hook into the frame at their stage. The hook lives while the
  // returned token does.
  using StageHook = std::function<void()>;
  [[nodiscard]] std::shared_ptr<void> AddStageHook(FrameStage stage, StageHook hook);

  // Runs one frame of `realDeltaSeconds` of real time.
  void Tick(double realDeltaSeconds);
  bool InFrame() const { return inFrame_; }

  // The app went out of the player's sight while running: its window lost the focus or was hidden, the page
  // was hidden, or the drawing context was lost. Platforms raise it as that happens (once per absence), so
  // the game can stop its clock and come back paused.
  Event<> OnSuspend;

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  void RunStage(FrameStage stage);

  Time time_;
  Random random_;
  Clock clock_;
  TaskScheduler tasks_{time_};
  Resources* resources_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::shared_ptr<AudioMixer> mixer_ = std::make_shared<AudioMixer>();
  struct Hook {
    FrameStage stage;
    StageHook call;
  };
  std::vector<std::weak_ptr<Hook>> hooks_;
  PlatformKind platform_ = PlatformKind::Other;
  LinkOpener linkOpener_;
  Vibrator vibrator_;
  CameraCapturer cameraCapturer_;
  int targetFrameRate_ = -1;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  LayerRegistry layers_;
  TextureRegistry textures_;
  std::shared_ptr<const Font> font_;
  Vec2 screenSize_{1080, 1920};
  Vec2 canvasReference_{1080, 1920};
  Insets safeInsets_{};
  float pixelsPerPoint_ = 1.0f;
  bool systemReducedMotion_ = false;
  bool playerReducedMotion_ = false;
  std::unique_ptr<PhysicsWorld> physics_;  // outlive the scene: its colliders leave them as they are destroyed
  std::unique_ptr<Input> input_;
  std::vector<std::shared_ptr<void>> systemHooks_;
  std::unique_ptr<Scene> scene_;  // destroyed first: its components still reach the services above
  SceneManager scenes_{*scene_};
};

}  // namespace engine
