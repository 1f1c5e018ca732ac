/*
 * Runs the whole game in a hidden SDL window so that tests can step it frame by frame, feed it
 * input and read its pixels. The constructor opens the platform on engine_, registers the
 * resources, parses the settings and loads the scene; when no window opens it stops early, so
 * callers check Ready() first. Clicks, keys and window events only enter SDL's queue and reach the
 * game when RunFrames or RunUntil is called next. The spawner's event keeps dealt_ up to date, and
 * StartAndDeal clears it and waits on it.
 */
#include "WindowedGame.hpp"

#include <cmath>
#include <filesystem>
#include <map>

#include "engine/render/Camera.hpp"
#include "engine/render/PngFile.hpp"
#include "engine/text/FontResource.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/board/PlayerController.hpp"
#include "game/data/PackedPatternLists.hpp"
#include "game/flow/GameManager.hpp"
#include "game/guide/FirstBoardHint.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/GameSettingsResource.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen::render {

WindowedGame::WindowedGame(const WindowedGameOptions& options) {
  // A static flag outlives each game in the test process, so a value left by an earlier test is
  // cleared before this scene loads.
  GameManager::isRestart = false;
  platform::desktop::DesktopOptions desktop;
  desktop.window.width = options.width;
  desktop.window.height = options.height;
  desktop.window.hidden = true;
  desktop.fixedStep = options.fixedStep;
  desktop.audio = false;
  desktop.drawFrames = options.drawFrames;
  desktop.inactiveWaitMilliseconds = 1;
  platform_ = platform::desktop::DesktopPlatform::Open(engine_, desktop, error_);
  // On failure config_ keeps its defaults, clips_ stays null and no scene is loaded; platform_
  // being null is what Ready() reports.
  if (!platform_) return;
  RegisterPackedPatternLists(engine_.GetResources());
  RegisterGameSettings(engine_.GetResources());
  engine::RegisterPackedFont(engine_.GetResources());
  engine_.SetFont(engine::LoadFont(engine_.GetResources()));
  config_ = GameConfig::Parse(*engine_.GetResources().Load(kGameSettingsResource));
  clips_ = std::make_unique<SynthClips>(MakeDefaultClips(engine_.Audio()->SampleRate()));
  GameLanguage::Load(engine_.Prefs(), GameLanguage::DesktopLocale());
  RegisterGameScene(engine_, {config_, *clips_});
  // The tutorial and the first board's hint have been seen: the board is in view at once, as it is drawn.
  engine_.Prefs().SetInt(config_.misc.firstTimePlayKey, 1);
  engine_.Prefs().SetInt(FirstBoardHint::kDefaultShownKey, 1);
  engine_.Scenes().LoadScene(kGameSceneName);
  // The event is static and the callback captures this object, so the subscription must not
  // outlive it. A later false from the spawner also turns dealt_ off again.
  dealWatch_ = BoardSpawner::SpawnMovableInput.Subscribe([this](bool ready) { dealt_ = ready; });
  RunFrames(2);
}

WindowedGame::~WindowedGame() {
  // The subscription goes first because its callback writes to this object, then the platform
  // while the engine it was opened on is still alive.
  dealWatch_.Reset();
  platform_.reset();
}

void WindowedGame::RunFrames(int count) {
  for (int i = 0; i < count; ++i) platform_->RunFrame();
}

bool WindowedGame::RunUntil(const std::function<bool()>& done, int maxFrames) {
  // The condition is tested before each frame, so one that already holds costs no frame. After the
  // last frame it is tested once more: with maxFrames 1 there is one frame and up to two tests.
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    platform_->RunFrame();
  }
  return done();
}

bool WindowedGame::StartAndDeal() {
  GameManager* manager = GameManager::Instance();
  if (!manager) return false;
  // Cleared before StartGame, so an earlier deal cannot count, while a signal raised during
  // StartGame itself still does.
  dealt_ = false;
  manager->StartGame();
  if (!RunUntil([this] { return dealt_; })) return false;
  RunFrames(3);  // the last tiles are dressed at their first start
  return true;
}

engine::Vec2 WindowedGame::ScreenPoint(engine::Vec3 world) {
  const engine::Vec3 p = engine::Camera::Main(engine_.GetScene())->WorldToScreenPoint(world);
  return {p.x, p.y};
}

void WindowedGame::PushClick(engine::Vec2 pixel) {
  const Uint32 window = SDL_GetWindowID(platform_->Window().Handle());
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window;
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // SDL's button events carry whole numbers; rounding turns 269.6 into 270, where a plain cast
    // would give 269.
    event.button.x = static_cast<int>(std::lround(pixel.x));
    event.button.y = static_cast<int>(std::lround(pixel.y));
    SDL_PushEvent(&event);
  }
}

void WindowedGame::PushKey(SDL_Keycode key) {
  const Uint32 window = SDL_GetWindowID(platform_->Window().Handle());
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = window;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    // SDL_PushEvent does not change SDL_GetKeyboardState, so only code that handles key events
    // notices this key. Keycode and scancode are both filled in so that either identifies it.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
  }
}

void WindowedGame::PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(platform_->Window().Handle());
  event.window.event = static_cast<Uint8>(id);
  SDL_PushEvent(&event);
}

engine::Bitmap WindowedGame::Capture(const std::string& name) {
  std::optional<engine::Bitmap> picture = platform_->Capture();
  // Without a picture no file is written and the result is an empty bitmap, which tests detect
  // with Empty().
  if (!picture) return {};
  SavePicture(*picture, name);
  return *picture;
}

void WindowedGame::Die() { engine_.GetScene().FindComponent<PlayerController>()->Die(); }

engine::Rect ScreenRectOf(const engine::Node& node) { return node.GetComponent<engine::RectTransform>()->ScreenRect(); }

std::string Family(engine::Color pixel, const GameConfig::Look& look) {
  const auto normalise = [](engine::Color c) {
    // Dividing by the sum leaves only the proportions: (0.8, 0.4, 0.2) and the same colour at half
    // the light, (0.4, 0.2, 0.1), both become about (0.57, 0.29, 0.14). The small addend keeps
    // black from dividing by zero.
    const float sum = c.r + c.g + c.b + 1e-3f;
    return engine::Color{c.r / sum, c.g / sum, c.b / sum, 1};
  };
  const std::map<std::string, engine::Color> families{{"Top", look.top},
                                                      {"Bottom", look.bottom},
                                                      {"Left", look.left},
                                                      {"Right", look.right},
                                                      {"neutral", look.boardSlab}};
  std::string best;
  float bestDistance = 1e9f;
  for (const auto& [name, colour] : families) {
    const float d = ColourDistance(normalise(pixel), normalise(colour));
    // The strict comparison lets the first name in the map's order win a tie, and that order puts
    // "Bottom" first and "neutral" last.
    if (d < bestDistance) bestDistance = d, best = name;
  }
  return best;
}

}  // namespace Marrowen::render
