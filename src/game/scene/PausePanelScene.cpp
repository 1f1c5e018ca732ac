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
#include "game/screens/UIManager.hpp"
#include "game/texts/LocalizedText.hpp"

namespace Marrowen {

namespace {

using engine::Color;
using engine::Key;
using engine::Vec2;

constexpr float kRadius = 32;
constexpr float kCaption = 64;

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

engine::RectTransform& Place(engine::Node& node, Vec2 anchor, Vec2 position, Vec2 size) {
  auto& rect = node.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

engine::Image& Face(engine::Node& node, Color face, Color edge, float radius, const GameConfig::Look& look) {
  auto& image = node.AddComponent<engine::Image>();
  image.color = face;
  image.cornerRadius = radius;
  image.shadowColor = WithAlpha(look.text, 0.16f);
  image.shadowSoftness = 22;
  image.shadowOffset = {0, 10};
  if (edge.a > 0) {
    image.edgeColor = edge;
    image.edgeHeight = 6;
  }
  return image;
}

engine::Label& Words(engine::Node& parent, const char* name, LocalText text, float size, Color colour, Vec2 anchor,
                     Vec2 position, Vec2 box) {
  engine::Node& node = parent.AddChild(name);
  Place(node, anchor, position, box);
  auto& label = node.AddComponent<engine::Label>();
  label.text = text.Now();
  label.fontSize = size;
  label.color = colour;
  label.align = engine::TextAlign::Center;
  node.AddComponent<LocalizedText>().text = std::move(text);
  return label;
}

engine::Button& CardButton(engine::Node& card, const char* name, LocalText caption, bool primary, float y,
                           const GameConfig::Look& look, std::vector<Key> keys = {}) {
  engine::Node& node = card.AddChild(name);
  Place(node, {0.5f, 0}, {0, y}, {640, 150});
  Face(node, primary ? look.primaryButton : look.secondaryButton,
       primary ? look.primaryButtonEdge : look.secondaryButtonEdge, primary ? 48 : kRadius, look);
  auto& button = node.AddComponent<engine::Button>();
  Words(node, "Caption", std::move(caption), kCaption, primary ? look.textOnColour : look.text, {0.5f, 0.5f}, {0, -4},
        {600, 130});
  if (!keys.empty()) node.AddComponent<engine::KeyShortcut>().keys = std::move(keys);
  return button;
}

// Two short bars: the pause sign.
void PauseSign(engine::Node& button, Color colour) {
  for (int i = 0; i < 2; ++i) {
    engine::Node& bar = button.AddChild(i == 0 ? "BarLeft" : "BarRight");
    Place(bar, {0.5f, 0.5f}, {i == 0 ? -14.0f : 14.0f, 0}, {16, 48});
    auto& image = bar.AddComponent<engine::Image>();
    image.color = colour;
    image.cornerRadius = 6;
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
  auto& controller = scene.CreateNode("PauseController").AddComponent<PauseController>();
  UIManager* ui = screens.manager.Get();
  controller.screens = ui;
  controller.howToPlay = &howToPlay;
  engine::Node* canvas = ui ? ui->mainCanvas.Get() : nullptr;
  if (!canvas) return controller;

  // The HUD's button: round, 128 reference pixels (44 CSS px on the narrowest phone), under the best score.
  engine::Node& pauseButton = canvas->AddChild("PauseButton");
  Place(pauseButton, {0, 0}, {48 + 64, 252 + 64}, {128, 128});
  Face(pauseButton, WithAlpha(look.secondaryButton, 0.94f), look.secondaryButtonEdge, 64, look);
  pauseButton.AddComponent<engine::Button>();
  pauseButton.AddComponent<engine::KeyShortcut>().keys = {Key::Escape, Key::P};
  PauseSign(pauseButton, look.text);
  pauseButton.SetActive(false);
  controller.pauseButton = &pauseButton;

  engine::Node& panel = canvas->AddChild("PausePanel");
  panel.AddComponent<engine::RectTransform>().Stretch();
  panel.AddComponent<engine::UiGroup>();
  panel.AddComponent<engine::Animator>().AddState("Open", {engine::Tween::Fade(0, 1, 0.18f)});
  panel.AddComponent<PlayOnEnable>().state = "Open";
  engine::Node& backdrop = panel.AddChild("Backdrop");
  backdrop.AddComponent<engine::RectTransform>().Stretch();
  auto& dim = backdrop.AddComponent<engine::Panel>();
  dim.color = WithAlpha(look.text, 0.55f);
  dim.coversScreen = true;

  engine::Node& card = panel.AddChild("Card");
  Place(card, {0.5f, 0}, {0, 960}, {800, 1020});
  Face(card, look.secondaryButton, Color::Clear(), kRadius, look);
  card.AddComponent<engine::Animator>().AddState("Open", {engine::Tween::Pop(0.86f, 0.22f)});
  card.AddComponent<PlayOnEnable>().state = "Open";
  Words(card, "Title", {"暂停", "Paused"}, 96, look.text, {0.5f, 0}, {0, 130}, {700, 140});
  controller.resumeButton =
      &CardButton(card, "ResumeButton", {"继续", "Resume"}, true, 330, look, {Key::Escape, Key::P, Key::Enter});
  controller.restartButton = &CardButton(card, "RestartButton", {"重新开始", "Restart"}, false, 510, look);
  controller.settingsButton = &CardButton(card, "SettingsButton", {"设置", "Settings"}, false, 690, look);
  controller.howToPlayButton = &CardButton(card, "HowToPlayButton", {"怎么玩", "How to play"}, false, 870, look);
  panel.SetActive(false);
  controller.pausePanel = &panel;

  // Settings: a "How to play" row under its card's last row, which opens the same card.
  if (engine::Node* settings = ui->settingsUI.Get()) {
    if (engine::Node* settingsCard = settings->Find("Card")) {
      auto* rect = settingsCard->GetComponent<engine::RectTransform>();
      const float height = rect ? rect->sizeDelta.y : 940;
      if (rect) {
        rect->sizeDelta.y = height + 170;
        rect->anchoredPosition.y += 85;
      }
      engine::Button& open =
          CardButton(*settingsCard, "HowToPlayButton", {"怎么玩", "How to play"}, false, height + 20, look);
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
