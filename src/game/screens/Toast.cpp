#include "game/screens/Toast.hpp"

#include <utility>

#include "engine/core/Time.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Marrowen {

namespace {

constexpr engine::Color kStripColour{0.12f, 0.16f, 0.22f, 0.94f};
constexpr engine::Color kTextColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kActionColour{0.0f, 0.447f, 0.698f, 1.0f};
constexpr float kActionWidth = 300;
constexpr float kPadding = 28;

engine::RectTransform& Place(engine::Node& node, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 at,
                             engine::Vec2 size) {
  auto& rect = node.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = pivot;
  rect.anchoredPosition = at;
  rect.sizeDelta = size;
  return rect;
}

}  // namespace

Toast& Toast::Build(engine::Node& parent) {
  engine::Node& root = parent.AddChild("Toast");
  root.AddComponent<engine::RectTransform>().Stretch();
  Toast& toast = root.AddComponent<Toast>();

  engine::Node& strip = root.AddChild("Strip");
  Place(strip, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -kBottomOffset}, {kWidth, kHeight});
  auto& back = strip.AddComponent<engine::Image>();
  back.color = kStripColour;
  back.cornerRadius = kHeight / 2;
  back.shadowColor = {0, 0, 0, 0.25f};
  back.shadowSoftness = 16;
  back.shadowOffset = {0, 6};
  toast.strip = &strip;

  engine::Node& text = strip.AddChild("Text");
  auto& textRect = text.AddComponent<engine::RectTransform>();
  textRect.Stretch();
  auto& label = text.AddComponent<engine::Label>();
  label.fontSize = 38;
  label.color = kTextColour;
  toast.label = &label;

  engine::Node& action = strip.AddChild("Action");
  Place(action, {1.0f, 0.5f}, {1.0f, 0.5f}, {-16, 0}, {kActionWidth, kHeight - 32});
  auto& face = action.AddComponent<engine::Image>();
  face.color = kActionColour;
  face.cornerRadius = (kHeight - 32) / 2;
  toast.actionButton = &action.AddComponent<engine::Button>();
  engine::Node& actionText = action.AddChild("Label");
  actionText.AddComponent<engine::RectTransform>().Stretch();
  auto& actionLabel = actionText.AddComponent<engine::Label>();
  actionLabel.fontSize = 36;
  actionLabel.color = kTextColour;
  toast.actionLabel = &actionLabel;

  root.SetActive(false);
  return toast;
}

void Toast::OnEnable() {
  if (engine::Button* button = actionButton.Get()) {
    clicked_ = button->onClick.Subscribe([this] { RunAction(); });
  }
}

void Toast::Show(std::string text, std::string actionText, std::function<void()> action) {
  text_ = std::move(text);
  const bool hasAction = !actionText.empty() && static_cast<bool>(action);
  actionText_ = hasAction ? std::move(actionText) : std::string();
  action_ = hasAction ? std::move(action) : std::function<void()>();
  left_ = hasAction ? durationWithAction : duration;
  Layout();
  GetNode().SetActive(true);
}

void Toast::Layout() {
  const bool hasAction = !actionText_.empty();
  if (engine::Label* text = label.Get()) {
    text->text = text_;
    if (auto* rect = text->GetComponent<engine::RectTransform>()) {
      // The text keeps clear of the button.
      rect->anchoredPosition = {hasAction ? -(kActionWidth + 16) / 2 : 0, 0};
      rect->sizeDelta = {hasAction ? -(kActionWidth + 16) - 2 * kPadding : -2 * kPadding, 0};
    }
  }
  if (engine::Label* text = actionLabel.Get()) text->text = actionText_;
  if (engine::Button* button = actionButton.Get()) button->GetNode().SetActive(hasAction);
}

void Toast::Hide() {
  action_ = {};
  left_ = 0;
  GetNode().SetActive(false);
}

bool Toast::Showing() const { return GetNode().ActiveInHierarchy(); }

void Toast::RunAction() {
  std::function<void()> action = std::move(action_);
  Hide();
  if (action) action();
}

void Toast::OnUpdate() {
  left_ -= GetEngine().GetTime().UnscaledDeltaTime();
  if (left_ <= 0) Hide();
}

}  // namespace Marrowen
