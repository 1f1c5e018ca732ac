/*
 * Runs the whole game in a hidden desktop window, so that a caller can deal a board, show the
 * character panel alone, drag the mouse over it and take pictures. The constructor opens the
 * platform and loads the scene; if opening fails, the platform pointer stays null and the other
 * methods must not be used. After that, time passes only while frames are run here, each a fixed
 * sixtieth of a second. Mouse input goes through SDL's event queue, so it needs a frame after it
 * to take effect.
 */
#include "CharacterWindow.hpp"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "engine/render/Camera.hpp"
#include "engine/render/PngFile.hpp"
#include "engine/text/FontResource.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/data/PackedPatternLists.hpp"
#include "game/flow/GameManager.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/GameSettingsResource.hpp"

namespace Marrowen::render {

CharacterWindow::CharacterWindow(int width, int height, const std::function<void(GameConfig&)>& configure,
                                 const std::function<void(engine::PreferenceStore&)>& prepare) {
  // A static flag outlives one window, so it is cleared before the next game starts.
  GameManager::isRestart = false;
  platform::desktop::DesktopOptions desktop;
  desktop.window.width = width;
  desktop.window.height = height;
  desktop.window.hidden = true;
  desktop.fixedStep = 1.0 / 60.0;
  desktop.audio = false;
  desktop.inactiveWaitMilliseconds = 1;
  desktop.drawFrames = false;  // captures draw their own frames
  platform_ = platform::desktop::DesktopPlatform::Open(engine_, desktop, error_);
  // error_ holds the reason; nothing below may run without a platform.
  if (!platform_) return;
  RegisterPackedPatternLists(engine_.GetResources());
  RegisterGameSettings(engine_.GetResources());
  engine::RegisterPackedFont(engine_.GetResources());
  engine_.SetFont(engine::LoadFont(engine_.GetResources()));
  config_ = GameConfig::Parse(*engine_.GetResources().Load(kGameSettingsResource));
  // The caller's changes must come before the scene is registered with this config.
  if (configure) configure(config_);
  clips_ = std::make_unique<SynthClips>(MakeDefaultClips(engine_.Audio()->SampleRate()));
  RegisterGameScene(engine_, {config_, *clips_});
  // Set before `prepare`, which can therefore still overwrite it.
  engine_.Prefs().SetInt(config_.misc.firstTimePlayKey, 1);
  if (prepare) prepare(engine_.Prefs());
  // Subscribed before the scene loads, so a signal sent during its first frames is not missed.
  dealWatch_ = BoardSpawner::SpawnMovableInput.Subscribe([this](bool ready) { dealt_ = ready; });
  engine_.Scenes().LoadScene(kGameSceneName);
  RunFrames(2);
}

CharacterWindow::~CharacterWindow() {
  // The callback captures `this` and the event is static, so the subscription ends before the
  // window goes.
  dealWatch_.Reset();
  platform_.reset();
}

bool CharacterWindow::StartAndDeal() {
  GameManager* manager = GameManager::Instance();
  if (!manager) return false;
  // Cleared first, or an earlier deal would end the wait at once.
  dealt_ = false;
  manager->StartGame();
  // 2000 frames are about 33 seconds of game time.
  if (!RunUntil([this] { return dealt_; }, 2000)) return false;
  RunFrames(3);  // the last tiles are dressed at their first start
  return true;
}

engine::Node& CharacterWindow::PanelNode() {
  engine::Node* panel = Scroller().GetNode().Parent();
  while (panel && panel->Name() != "CharacterSelectionUI") panel = panel->Parent();
  if (!panel) throw std::logic_error("the character scroller is not on the panel");
  return *panel;
}

bool CharacterWindow::OpenPanel() {
  engine::Node* panel = &PanelNode();
  // The screens show the panel alone: every other screen element goes, the panel comes.
  for (engine::Node* branch = panel; branch->Parent(); branch = branch->Parent()) {
    // Only siblings are switched off: `branch` is the panel or one of its ancestors, which must
    // stay on for the panel to show.
    for (const auto& sibling : branch->Parent()->Children()) {
      if (sibling.get() != branch && sibling->GetComponent<engine::RectTransform>()) sibling->SetActive(false);
    }
  }
  engine::Node* top = panel;
  while (top->Parent()) top = top->Parent();
  // The walk above ends at a node without a parent, so the other roots need a pass of their own.
  for (const auto& root : engine_.GetScene().Roots()) {
    if (root.get() != top && root->GetComponent<engine::RectTransform>()) root->SetActive(false);
  }
  panel->SetActive(true);
  RunFrames(2);
  return panel->ActiveInHierarchy();
}

CharacterScroller& CharacterWindow::Scroller() {
  CharacterScroller* scroller = engine_.GetScene().FindComponent<CharacterScroller>();
  if (!scroller) throw std::logic_error("the scene has no character scroller");
  return *scroller;
}

void CharacterWindow::RunFrames(int count) {
  for (int i = 0; i < count; ++i) platform_->RunFrame();
}

// Tests before each frame and once more after the last, so a condition met by the final frame
// still counts; with maxFrames 0 it tests without running any.
bool CharacterWindow::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    platform_->RunFrame();
  }
  return done();
}

// `held` matters for motion alone; any other type is filled in as a left button event.
void CharacterWindow::PushMouse(Uint32 type, engine::Vec2 at, bool held) {
  SDL_Event event{};
  event.type = type;
  const Uint32 window = SDL_GetWindowID(platform_->Window().Handle());
  const int x = static_cast<int>(std::lround(at.x));
  const int y = static_cast<int>(std::lround(at.y));
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = window;
    event.motion.which = 0;
    event.motion.state = held ? SDL_BUTTON_LMASK : 0;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.windowID = window;
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  // SDL copies the event into its queue, so the local may go out of scope.
  SDL_PushEvent(&event);
}

void CharacterWindow::DragMouse(engine::Vec2 from, engine::Vec2 to, int steps) {
  PushMouse(SDL_MOUSEBUTTONDOWN, from, true);
  RunFrames(1);
  // From x 100 to 200 in 4 steps, the moves land on 125, 150, 175 and 200, so the pointer is at
  // `to` before the release. With 0 steps there is just a press and a release.
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    PushMouse(SDL_MOUSEMOTION, from + (to - from) * t, true);
    RunFrames(1);
  }
  PushMouse(SDL_MOUSEBUTTONUP, to, false);
  RunFrames(1);
}

engine::Vec2 CharacterWindow::CarouselPoint(engine::Vec3 world) {
  const auto* camera = Scroller().characterScrollerCamera->GetComponent<engine::Camera>();
  const engine::Vec3 p = camera->WorldToScreenPoint(world);
  return {p.x, p.y};
}

engine::Bitmap CharacterWindow::Capture(const std::string& name) {
  std::optional<engine::Bitmap> picture = platform_->Capture();
  if (!picture) return {};
  SavePicture(*picture, name);
  return *picture;
}

}  // namespace Marrowen::render
