/*
 * Builds the pause button, the pause panel and an extra row on the settings card, and hands their
 * nodes to the PauseController that works them. Everything hangs on the main canvas and the
 * settings card that UIManager holds, so the screens must be built before BuildPausePanel runs. No
 * button is given an operation here; the controller just receives pointers to them. The switch to
 * real-time animation comes last, because it changes just the animators it finds at that moment.
 */
#include "game/scene/PausePanelScene.hpp"

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/KeyShortcut.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiGroup.hpp"
#include "game/screens/PlayOnEnable.hpp"
#include "game/screens/ScreenArt.hpp"
#include "game/screens/ScreenKit.hpp"
#include "game/screens/UIManager.hpp"
#include "game/texts/LocalizedText.hpp"

namespace Marrowen {

namespace {

using engine::Color;
using engine::Key;
using engine::Vec2;
using Kit::ButtonKind;

// A wide button of the card, its caption from the texts table.
engine::Button& CardButton(engine::Node& card, const char* name, const char* caption, ButtonKind kind, float y,
                           const Kit::Palette& colours, std::vector<Key> keys = {}) {
  engine::Button& button =
      Kit::CaptionButton(card, name, kind, colours, caption, 64, {0.5f, 0}, {0, y}, {640, 150}, std::move(keys));
  if (kind == ButtonKind::Primary) button.GetNode().GetComponent<engine::Image>()->cornerRadius = Kit::kBigRadius;
  return button;
}

// Two short bars: the pause sign.
void PauseSign(engine::Node& button, Color colour) {
  for (int i = 0; i < 2; ++i) {
    engine::Node& bar = button.AddChild(i == 0 ? "BarLeft" : "BarRight");
    // Centres at -14 and +14 with bars 16 wide leave a gap of 28 - 16 = 12 between them.
    Kit::Place(bar, {0.5f, 0.5f}, {i == 0 ? -14.0f : 14.0f, 0}, {16, 48});
    auto& image = bar.AddComponent<engine::Image>();
    image.color = colour;
    image.cornerRadius = 6;
    // The bars lie over the button, so they must not catch the presses meant for it.
    image.raycastTarget = false;
  }
}

// Fades and pops in this subtree go by real time: they play while game time stands still.
void AnimateInRealTime(engine::Node& node) {
  std::vector<engine::Animator*> animators;
  node.GetComponentsInChildren(animators);
  for (engine::Animator* animator : animators) animator->unscaledTime = true;
}

}  // namespace

PauseController& BuildPausePanel(engine::Scene& scene, const ScreensHandles& screens, engine::Node& howToPlay,
                                 const GameConfig& config) {
  const GameConfig::Look& look = config.look;
  const Kit::Palette colours = ScreenColours(look);
  auto& controller = scene.CreateNode("PauseController").AddComponent<PauseController>();
  UIManager* ui = screens.manager.Get();
  controller.screens = ui;
  controller.howToPlay = &howToPlay;
  engine::Node* canvas = ui ? ui->mainCanvas.Get() : nullptr;
  // Without a canvas the controller is returned with its panel and button handles still empty.
  // Past this line ui is known to be non-null too, since canvas comes from it; the settings part
  // below relies on that.
  if (!canvas) return controller;

  // The HUD's button: round, 128 reference pixels (44 CSS px on the narrowest phone), under the best score.
  engine::Button& pause =
      Kit::MakeButton(*canvas, "PauseButton", ButtonKind::Secondary, colours, {0, 0}, {48 + 64, 252 + 64}, {128, 128});
  engine::Node& pauseButton = pause.GetNode();
  // Half of the 128 side, which turns the square into a circle.
  pauseButton.GetComponent<engine::Image>()->cornerRadius = 64;
  pauseButton.GetComponent<engine::Image>()->color = Kit::WithAlpha(look.secondaryButton, 0.94f);
  pauseButton.AddComponent<engine::KeyShortcut>().keys = {Key::Escape, Key::P};
  PauseSign(pauseButton, look.text);
  pauseButton.SetActive(false);
  controller.pauseButton = &pauseButton;

  const Kit::Overlay overlay = Kit::MakeOverlay(*canvas, "PausePanel", colours, {800, 1020}, 960);
  engine::Node& panel = *overlay.layer;
  engine::Node& card = *overlay.card;
  Kit::Words(card, "Title", "pause.title", Kit::kPanelTitle, look.text, {0.5f, 0}, {0, 130}, {700, 140});
  // Escape and P are also the pause button's keys, so the same key that pauses resumes. The four
  // rows stand 180 apart and are 150 high, leaving gaps of 30.
  controller.resumeButton = &CardButton(card, "ResumeButton", "pause.resume", ButtonKind::Primary, 330, colours,
                                        {Key::Escape, Key::P, Key::Enter});
  controller.restartButton = &CardButton(card, "RestartButton", "pause.restart", ButtonKind::Secondary, 510, colours);
  controller.settingsButton =
      &CardButton(card, "SettingsButton", "button.settings", ButtonKind::Secondary, 690, colours);
  controller.howToPlayButton =
      &CardButton(card, "HowToPlayButton", "howTo.heading", ButtonKind::Secondary, 870, colours);
  panel.SetActive(false);
  controller.pausePanel = &panel;

  // Settings: a "How to play" row under its card's last row, which opens the same card.
  if (engine::Node* settings = ui->settingsUI.Get()) {
    if (engine::Node* settingsCard = settings->Find("Card")) {
      auto* rect = settingsCard->GetComponent<engine::RectTransform>();
      const float height = rect ? rect->sizeDelta.y : 940;
      if (rect) {
        rect->sizeDelta.y = height + 170;
        // 85 is half of the 170 added to the height: a card placed by its centre keeps its top
        // edge and grows downwards. A card of 870 becomes 1040, with the new row centred at 890.
        rect->anchoredPosition.y += 85;
      }
      engine::Button& open =
          CardButton(*settingsCard, "HowToPlayButton", "howTo.heading", ButtonKind::Secondary, height + 20, colours);
      // CardButton makes 640 by 150; this row takes the 760 width of the settings rows instead.
      open.GetNode().GetComponent<engine::RectTransform>()->sizeDelta = {760, 140};
      controller.settingsHowToPlayButton = &open;
    }
    AnimateInRealTime(*settings);
  }
  AnimateInRealTime(panel);
  AnimateInRealTime(howToPlay);
  return controller;
}

}  // namespace Marrowen
