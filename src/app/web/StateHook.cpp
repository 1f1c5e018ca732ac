/*
 * Gives the page a function that reports the game's state as a plain object. The constructor hands
 * the hook's address to the page; a call there goes through the exported C function to Read(),
 * which gathers the scene's components, the managers and the run report into one JSON text. The
 * page's side parses that text and scales its positions from drawing-buffer to page pixels. Parts
 * of the game that do not exist at that moment come out as defaults, empty objects or nulls, so a
 * read works on any screen. The destructor takes the function away again, since it holds a raw
 * pointer to the hook.
 */
#include "StateHook.hpp"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "app/shared/GameSetup.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ButtonList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "game/autoplay/BoardReader.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/MiscSetting.hpp"
#include "game/characters/CharacterScroller.hpp"
#include "game/flow/GameManager.hpp"
#include "game/look/TimeBarLook.hpp"
#include "game/progress/CoinManager.hpp"
#include "game/progress/ScoreManager.hpp"
#include "game/screens/PauseController.hpp"
#include "game/screens/Toast.hpp"
#include "game/screens/UIManager.hpp"
#include "game/share/ClipRecorder.hpp"
#include "game/share/ShareUIController.hpp"
#include "platform/web/WebPlatform.hpp"

namespace Marrowen {

namespace {

// clang-format off
// window.orbulState() reads the state through the exported function and turns every {x, y} of drawing-buffer
// pixels into CSS pixels of the page (what a touch or a click takes).
EM_JS(void, orbul_install_state_hook, (void* hook), {
  window.orbulState = function() {
    // The text is copied out of the hook's buffer at once, because the next read overwrites it.
    // After an error it is "{}", which is why the lists below fall back to empty ones.
    var state = JSON.parse(UTF8ToString(_orbul_state_json(hook)));
    var canvas = Module.canvas;
    var box = canvas.getBoundingClientRect();
    // Page pixels per drawing-buffer pixel: a canvas 1600 wide shown 800 wide gives 0.5. An empty
    // canvas gives 1 instead of a division by zero.
    var sx = canvas.width > 0 ? box.width / canvas.width : 1;
    var sy = canvas.height > 0 ? box.height / canvas.height : 1;
    var toPage = function(point) {
      // The box is relative to the viewport, so the scroll offset is added to get a position in
      // the document. With box.left 20, no scroll and sx 0.5, x = 400 becomes 220.
      point.x = box.left + window.scrollX + point.x * sx;
      point.y = box.top + window.scrollY + point.y * sy;
    };
    (state.sides || []).forEach(toPage);
    var rectToPage = function(rect) {
      toPage(rect);
      // A size takes the scale only; the canvas offset and the scroll belong to positions.
      rect.width *= sx;
      rect.height *= sy;
    };
    (state.tapTargets || []).forEach(function(target) { rectToPage(target.hit); rectToPage(target.drawn); });
    // `hud` and `banner` are null while their nodes are hidden.
    if (state.hud) rectToPage(state.hud);
    if (state.banner) rectToPage(state.banner);
    // Buttons that do not show are converted too: a missing one, reported at 0,0, ends up at the
    // canvas's corner. Callers have to look at `visible` before using the position.
    Object.keys(state.buttons || {}).forEach(function(name) { toPage(state.buttons[name]); });
    (state.visibleButtons || []).forEach(function(button) {
      toPage(button);
      button.width *= sx;
      button.height *= sy;
    });
    return state;
  };
});

// Must run before the hook's memory goes, or a later call from the page would read through a
// dangling pointer.
EM_JS(void, orbul_remove_state_hook, (void), {
  delete window.orbulState;
});
// clang-format on

nlohmann::json PointOf(engine::Vec2 at, bool visible) { return {{"x", at.x}, {"y", at.y}, {"visible", visible}}; }

// The centre of a UI node on screen, and whether it shows.
nlohmann::json ButtonOf(const engine::Node* node) {
  const engine::RectTransform* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
  // A null node and one without a rectangle read alike, as a hidden button at 0,0, so callers can
  // pass lookups that found nothing.
  if (!rect) return PointOf({0, 0}, false);
  return PointOf(rect->ScreenRect().Center(), node->ActiveInHierarchy());
}

// The node of the first button found in a panel, or null when the panel or the button is missing;
// ButtonOf turns that null into a hidden button.
const engine::Node* ButtonNodeIn(const engine::Node* panel) {
  const engine::Button* button = panel ? panel->GetComponentInChildren<engine::Button>() : nullptr;
  return button ? &button->GetNode() : nullptr;
}

// Where a side takes a tap, found as autoplay finds it: the first of its tiles (else of its slots) that shows
// through the main camera.
nlohmann::json SideOf(const engine::Scene& scene, const Board* board, LayoutPosition side) {
  // These values stand when there is no board or camera, or when none of the side's targets is on
  // screen; x and y of 0 then mean no tap point.
  nlohmann::json entry = {{"name", ToString(side)}, {"x", 0}, {"y", 0}, {"hasTiles", false}};
  const engine::Camera* camera = engine::Camera::Main(scene);
  if (!board || !camera) return entry;
  if (const auto& tiles = board->GetMovableTilesFromLayoutPosition(side)) {
    for (const auto& tile : tiles->Cells()) {
      // Set apart from the tap point, which may be a slot's: a side without tiles can still have a
      // position.
      if (tile.Get()) entry["hasTiles"] = true;
    }
  }
  const engine::Vec2 screen = camera->ScreenSize();
  for (const engine::Node* target : TapTargetsOf(*board, side)) {
    const engine::Vec3 point = camera->WorldToScreenPoint(target->Position());
    // Skips points behind the camera and outside the screen. The far edges are exclusive: on a
    // screen 800 wide, 799.5 counts and 800 does not.
    if (point.z <= 0 || point.x < 0 || point.y < 0 || point.x >= screen.x || point.y >= screen.y) continue;
    entry["x"] = point.x;
    entry["y"] = point.y;
    break;
  }
  return entry;
}

nlohmann::json RectOf(const engine::Rect& r) {
  return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

// Every button a tap reaches now, by its path, with its drawn and hit rectangles.
nlohmann::json TapTargetsOf(const engine::Scene& scene) {
  nlohmann::json targets = nlohmann::json::array();
  for (const engine::TapTarget& target : engine::ReachableButtons(scene)) {
    std::string name = target.node->Name();
    // Climbs to the root, putting each parent's name in front: node C under B under A becomes
    // "A/B/C".
    for (const engine::Node* up = target.node->Parent(); up; up = up->Parent()) name = up->Name() + "/" + name;
    targets.push_back({{"name", name}, {"drawn", RectOf(target.drawn)}, {"hit", RectOf(target.hit)}});
  }
  return targets;
}

// The screen rectangle of a shown UI node, or null.
nlohmann::json ShownRect(const engine::Node* node) {
  const auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
  // The null pointer becomes a JSON null, which the page's side tests for before scaling.
  if (!rect || !node->ActiveInHierarchy()) return nullptr;
  return RectOf(rect->ScreenRect());
}

}  // namespace

// The page keeps `this` as a bare address, which only works because the hook cannot be copied and
// so stays where it was built.
StateHook::StateHook(engine::Engine& engine, const platform::web::WebPlatform& platform, const GameSetup& game)
    : engine_(engine), platform_(platform), game_(game) {
  orbul_install_state_hook(this);
}

StateHook::~StateHook() { orbul_remove_state_hook(); }

// Looks everything up afresh on each call, so nothing found here is kept between reads. The
// returned reference is to `text_` and its content lasts until the next call.
const std::string& StateHook::Read() {
  const engine::Scene& scene = engine_.GetScene();
  const ScoreManager* score = ScoreManager::Instance();
  const CoinManager* coins = CoinManager::Instance();
  const UIManager* screens = scene.FindComponent<UIManager>();
  const BoardSetting* settings = scene.FindComponent<BoardSetting>();
  const MiscSetting* misc = scene.FindComponent<MiscSetting>();
  const Board* board = settings ? settings->Board().Get() : nullptr;
  const RunReport& report = game_.Report();
  const GameManager* manager = GameManager::Instance();
  const TimeBarLook* timeBar = scene.FindComponent<TimeBarLook>();

  nlohmann::json sides = nlohmann::json::array();
  for (LayoutPosition side :
       {LayoutPosition::Left, LayoutPosition::Right, LayoutPosition::Top, LayoutPosition::Bottom}) {
    sides.push_back(SideOf(scene, board, side));
  }
  nlohmann::json solution = nlohmann::json::array();
  // The solution stays empty without a board, when the dealt pattern cannot be read, and when no
  // solving order is found; the list alone does not tell these apart.
  if (board) {
    if (const std::optional<Grid> pattern = ReadDealtPattern(*board)) {
      for (LayoutPosition side : FindSolvingOrder(*pattern).value_or(std::vector<LayoutPosition>{})) {
        solution.push_back(ToString(side));
      }
    }
  }
  nlohmann::json buttons = nlohmann::json::object();
  // Without the screens these names are absent from `buttons`, not present as hidden entries.
  if (screens) {
    buttons["play"] = ButtonOf(screens->playBtn.Get());
    buttons["restart"] = ButtonOf(screens->restartBtn.Get());
    buttons["continue"] = ButtonOf(ButtonNodeIn(screens->JIXU.Get()));
    // The game-over card's share control (the menu's share button is kept hidden by the layouts).
    const engine::Node* cardShare = screens->JIXU ? screens->JIXU->Find("Card/ShareButton") : nullptr;
    // When the card has no such control, the menu's share button is reported in its place.
    buttons["share"] = ButtonOf(cardShare ? cardShare : screens->shareBtn.Get());
  }
  // The share panel: its buttons, the picked format, whether its file is ready, the clip's progress.
  nlohmann::json share = nlohmann::json::object();
  // With no share panel, `share` stays an empty object and its three buttons are left out.
  if (const ShareUIController* panel = screens ? screens->shareUIController.Get() : nullptr) {
    const auto buttonNode = [](const engine::Handle<engine::Button>& button) -> const engine::Node* {
      return button ? &button->GetNode() : nullptr;
    };
    buttons["sharePng"] = ButtonOf(buttonNode(panel->pngButton));
    buttons["shareGif"] = ButtonOf(buttonNode(panel->gifButton));
    buttons["shareSend"] = ButtonOf(buttonNode(panel->shareButton));
    const ClipRecorder* recorder = ClipRecorder::Instance();
    // Indexed by the recorder's state as a number, so the names must follow the order of that
    // enum, with one entry for each of its values.
    static constexpr const char* kClipStates[] = {"none", "recording", "finishing", "encoding", "ready", "failed"};
    share = {{"open", panel->GetNode().ActiveInHierarchy()},
             {"format", panel->ImageType == ImageFormat::PNG ? "PNG" : "GIF"},
             {"ready", panel->ReadyToShare()},
             {"clip", recorder ? kClipStates[static_cast<int>(recorder->State())] : "none"},
             {"clipProgress", recorder ? recorder->Progress() : 0.0f}};
  }
  const Toast* toast = scene.FindComponent<Toast>();
  const std::string toastText = toast && toast->Showing() ? toast->Text() : std::string();
  // Every button shown now, of the screen and of the open panels, by its node's name and path.
  nlohmann::json visibleButtons = nlohmann::json::array();
  for (const engine::ShownButton& shown : engine::ShownButtons(scene)) {
    const engine::Vec2 centre = shown.rect.Center();
    // Here x and y are the rectangle's centre, ready to be tapped, whereas `tapTargets` carries
    // the rectangles' own x and y.
    visibleButtons.push_back({{"name", shown.name},
                              {"path", shown.path},
                              {"x", centre.x},
                              {"y", centre.y},
                              {"width", shown.rect.width},
                              {"height", shown.rect.height},
                              {"onTop", shown.onTop},
                              {"interactable", shown.interactable}});
  }
  const PauseController* pause = scene.FindComponent<PauseController>();
  const CharacterScroller* carousel = scene.FindComponent<CharacterScroller>();
  // A hidden carousel reports index -1, which keeps it distinct from a shown one standing at 0.
  const bool carouselShown = carousel != nullptr && carousel->IsActiveAndEnabled();
  const engine::Node* tutorial = misc ? misc->TutorialPanel().Get() : nullptr;
  if (tutorial) {
    nlohmann::json close = ButtonOf(ButtonNodeIn(tutorial));
    // Both the button and the panel around it have to be active.
    close["visible"] = close["visible"].get<bool>() && tutorial->ActiveInHierarchy();
    buttons["tutorialClose"] = close;
  }

  // Missing managers read as zeros and a missing time bar as full. `best` and `coins` come from
  // the live managers, unlike RunReport::Summary, which takes them from the store.
  const nlohmann::json state = {
      {"frames", platform_.FramesDrawn()},
      {"viewScale", platform_.ViewResolutionNow().scale},
      {"layout", screens ? std::string(screens->Layout()) : std::string()},
      {"score", score ? score->Score() : 0},
      {"best", score ? score->HighScore() : 0},
      {"coins", coins ? coins->Coins() : 0},
      {"boardsDealt", report.BoardsDealt()},
      {"boardsCleared", report.BoardsCleared()},
      {"gamesOver", report.GamesEnded()},
      {"endReason", GameEndReasonName(manager ? manager->EndReason() : GameEndReason::None)},
      {"timeBar", timeBar ? timeBar->DrawnFill() : 1.0f},
      {"sides", sides},
      {"solution", solution},
      {"buttons", buttons},
      // For the layout tests: what can be tapped, the HUD's pills and the banner's strip (CSS pixels).
      {"tapTargets", TapTargetsOf(scene)},
      {"hud", ShownRect(screens ? screens->header.Get() : nullptr)},
      {"banner", ShownRect(scene.Find("HouseBannerAd/Strip"))},
      {"shape", engine::ScreenShapeName(engine::UiScreen::OfEngine(engine_).shape)},
      {"share", share},
      {"toast", toastText},
      {"visibleButtons", visibleButtons},
      {"paused", pause != nullptr && pause->Paused()},
      {"carousel",
       {{"shown", carouselShown},
        {"index", carouselShown ? carousel->CurrentIndex() : -1},
        {"snapping", carouselShown && carousel->Snapping()}}},
  };
  // Kept in a member so that the characters outlive this call: the exported function returns a
  // pointer into them. dump() throws on text that is not valid UTF-8, which that function catches.
  text_ = state.dump();
  return text_;
}

}  // namespace Marrowen

// C linkage gives the plain name that the page's function calls, and EMSCRIPTEN_KEEPALIVE keeps
// the linker from dropping a function no C++ code uses. `hook` is the address the constructor
// handed over.
extern "C" EMSCRIPTEN_KEEPALIVE const char* orbul_state_json(void* hook) {
  try {
    return static_cast<Marrowen::StateHook*>(hook)->Read().c_str();
  } catch (const std::exception&) {
    // The exception must not travel on into the page's script. An empty object still parses there,
    // and the literal needs no owner.
    return "{}";
  }
}
