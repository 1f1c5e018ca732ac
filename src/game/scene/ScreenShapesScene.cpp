#include "game/scene/ScreenShapesScene.hpp"

#include "engine/ui/Animator.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "engine/ui/UiGroup.hpp"
#include "game/look/ScreenShapes.hpp"
#include "game/screens/PlayOnEnable.hpp"

namespace Marrowen {

namespace {

using engine::RectSettings;
using engine::Vec2;

// A landscape placement in a side column's box: centred across, its centre `y` down.
constexpr RectSettings Row(float y, Vec2 size) { return {{0.5f, 0}, {0.5f, 0}, {0, y}, size, {0.5f, 0.5f}}; }

// The design frames of the panels whose parts are placed together.
constexpr engine::Rect kRewardFrame{0, 340, 1080, 1290};
constexpr engine::Rect kTutorialFrame{0, 250, 1080, 1470};
constexpr engine::Rect kWholeDesign{0, 0, 1080, 1920};

}  // namespace

// clang-format off
const ScreenShapeEntry kScreenShapes[] = {
    // The HUD: the left column in landscape, the pills one over the other.
    {"Screens/MainCanvas/Header",              ScreenZone::Hud,    RectSettings{{0.5f, 0}, {0.5f, 0}, {0, 0}, {640, 290}, {0.5f, 0}}},
    {"Screens/MainCanvas/Header/Best",         ScreenZone::Hud,    RectSettings{{0.5f, 0}, {0.5f, 0}, {0, 40}, {296, 104}, {0.5f, 0}}},
    {"Screens/MainCanvas/Header/Coins",        ScreenZone::Hud,    RectSettings{{0.5f, 0}, {0.5f, 0}, {0, 168}, {296, 104}, {0.5f, 0}}},
    {"Screens/MainCanvas/Score",               ScreenZone::Hud,    Row(420, {420, 200})},
    {"Screens/MainCanvas/NewBestScore",        ScreenZone::Hud,    Row(572, {400, 76})},
    {"Screens/MainCanvas/TimeBarTrack",        ScreenZone::Hud,    Row(680, {520, 28})},
    {"Screens/MainCanvas/PauseButton",         ScreenZone::Hud,    Row(820, {128, 128})},
    // The middle: over the board.
    {"Screens/MainCanvas/Title",               ScreenZone::Middle, std::nullopt},
    {"Screens/MainCanvas/Continue",            ScreenZone::Middle, std::nullopt},
    // The thumb zone: the right column in landscape, the big button lowest, where the thumb rests.
    {"Screens/MainCanvas/DailyRewardButton",   ScreenZone::Thumb,  Row(390, {620, 120})},
    {"Screens/MainCanvas/MenuButtons",         ScreenZone::Thumb,  Row(630, {640, 168})},
    {"Screens/MainCanvas/PlayButton",          ScreenZone::Thumb,  Row(900, {600, 190})},
    {"Screens/MainCanvas/RestartButton",       ScreenZone::Thumb,  Row(900, {600, 190})},
    {"Screens/MainCanvas/AbsentFeatures",      ScreenZone::Thumb,  RectSettings{{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}},
    // The cards of the panels, centred and shrunk to fit.
    {"Screens/SettingsUI/Card",                ScreenZone::Card,   std::nullopt},
    {"Screens/StoreUI/Card",                   ScreenZone::Card,   std::nullopt},
    {"Screens/ShareUI/Card",                   ScreenZone::ShareCard, std::nullopt},
    {"Screens/ShareUI/Modal/Notice",           ScreenZone::Card,   std::nullopt},
    {"Screens/MainCanvas/PausePanel/Card",     ScreenZone::Card,   std::nullopt},
};
// clang-format on
const std::size_t kScreenShapeCount = std::size(kScreenShapes);

namespace {

// The panels whose parts (every child but the backdrop) share one frame.
struct PanelShape {
  std::string_view path;
  engine::Rect frame;
  bool arrangedAnew = false;  // its parts have landscape placements of their own in the whole landscape canvas
};
constexpr PanelShape kPanels[] = {
    {"Screens/RewardUI", kRewardFrame},
    {"Canvas/TutorialPanel", kTutorialFrame},
    {"Screens/CharacterSelectionUI", kWholeDesign, true},
};

constexpr const char* kOpenState = "Open";

engine::ZoneFit FitFor(ScreenZone zone, const engine::Node& node) {
  switch (zone) {
    case ScreenZone::Hud:
      return ScreenShapes::Hud();
    case ScreenZone::Middle:
      return ScreenShapes::Middle();
    case ScreenZone::Thumb:
      return ScreenShapes::Thumb();
    case ScreenZone::Card:
    case ScreenZone::ShareCard:
      break;
  }
  // A card: its own rectangle in the design (its holders fill the canvas).
  const auto* rect = node.GetComponent<engine::RectTransform>();
  const engine::Rect design = rect ? rect->Resolve(kWholeDesign) : kWholeDesign;
  if (zone == ScreenZone::ShareCard) return ScreenShapes::LandscapeCard(design, kShareCardBox);
  return ScreenShapes::Card(design);
}

bool IsBackdrop(const engine::Node& node) {
  const auto* panel = node.GetComponent<engine::Panel>();
  return panel && panel->coversScreen;
}

}  // namespace

void ApplyPanelTransitions(engine::Scene& scene) {
  for (std::string_view path : kPanelPaths) {
    engine::Node* node = scene.Find(path);
    if (!node) continue;
    auto* group = node->GetComponent<engine::UiGroup>();
    if (!group) group = &node->AddComponent<engine::UiGroup>();
    group->fadeOutSeconds = kPanelFade;
    group->slideOut = kPanelSlideOut;
    if (!node->GetComponent<engine::Animator>()) {
      node->AddComponent<engine::Animator>().AddState(kOpenState, {engine::Tween::Fade(0, 1, kPanelFade)});
      node->AddComponent<PlayOnEnable>().state = kOpenState;
    }
  }
}

void ApplyScreenShapes(engine::Scene& scene) {
  for (const ScreenShapeEntry& entry : kScreenShapes) {
    engine::Node* node = scene.Find(entry.path);
    auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    rect->landscape = entry.landscape;
    // Only the top element of a zone is placed by it; what lies inside follows its parent.
    const engine::Node* parent = node->Parent();
    const bool nested = parent && parent->GetComponent<engine::UiZone>();
    if (!nested) node->AddComponent<engine::UiZone>().fit = FitFor(entry.zone, *node);
  }
  for (const PanelShape& panel : kPanels) {
    engine::Node* node = scene.Find(panel.path);
    if (!node) continue;
    for (const auto& child : node->Children()) {
      if (IsBackdrop(*child) || !child->GetComponent<engine::RectTransform>() ||
          child->GetComponent<engine::UiZone>()) {
        continue;
      }
      child->AddComponent<engine::UiZone>().fit =
          panel.arrangedAnew ? ScreenShapes::ScreenPart(panel.frame) : ScreenShapes::Card(panel.frame);
    }
  }
}

}  // namespace Marrowen
