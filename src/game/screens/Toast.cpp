/*
 * Builds the toast's nodes once and reuses them for each message. Show stores the message, has
 * Layout write it into the labels, then switches the node off and on to restart the fade. OnUpdate
 * counts left_ down and hides the toast at zero, while a tap goes through RunAction, which hides
 * it first. The click subscription lasts only while the component is enabled.
 */
#include "game/screens/Toast.hpp"

#include <utility>

#include "engine/core/Time.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/screens/PlayOnEnable.hpp"
#include "game/screens/ScreenKit.hpp"
#include "game/texts/GameTexts.hpp"

namespace Marrowen {

namespace {

constexpr float kActionWidth = 320;
constexpr float kPadding = 40;
constexpr float kTextSize = 40;  // above the small print: it is read in passing
constexpr const char* kOpenState = "Open";

}  // namespace

Toast& Toast::Build(engine::Node& parent, const Kit::Palette& colours) {
  engine::Node& root = Kit::Stretched(parent, "Toast");
  Toast& toast = root.AddComponent<Toast>();

  engine::Node& strip = root.AddChild("Strip");
  Kit::Place(strip, {0.5f, 1}, {0, -kBottomOffset}, {kWidth, kHeight}, {0.5f, 1});
  // A corner radius of half the height makes the pill's round ends. The strip takes no raycasts,
  // so taps beside the button reach what lies below.
  Kit::Surface(strip, Kit::WithAlpha(colours.text, 0.94f), kHeight / 2, colours).raycastTarget = false;
  strip.AddComponent<engine::Animator>().AddState(
      kOpenState, {engine::Tween::Fade(0, 1, 0.18f), engine::Tween::Slide({0, 24}, {0, 0}, 0.22f)});
  strip.AddComponent<PlayOnEnable>().state = kOpenState;
  toast.strip = &strip;

  toast.label = &Kit::Text(strip, "Text", "", kTextSize, colours.onColour, {0.5f, 0.5f}, {0, -3},
                           {kWidth - 2 * kPadding, kHeight - 2 * Kit::kGrid});

  // The action: a secondary button of the kit's style, a full tap target high.
  engine::Button& action = Kit::MakeButton(strip, "Action", Kit::ButtonKind::Secondary, colours, {1, 0.5f}, {-12, 0},
                                           {kActionWidth, Kit::kMinHit}, {});
  action.GetComponent<engine::RectTransform>()->pivot = {1, 0.5f};
  action.GetNode().GetComponent<engine::Image>()->cornerRadius = Kit::kMinHit / 2;
  toast.actionButton = &action;
  toast.actionLabel = &Kit::Text(action.GetNode(), "Label", "", Kit::kSmall, colours.text, {0.5f, 0.5f}, {0, -3},
                                 {kActionWidth - 2 * Kit::kGrid, Kit::kMinHit - Kit::kGrid});

  // Stays hidden until the first Show, which also fills the two labels left empty above.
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
  // A button needs both its text and something to run; with only one of them the message is shown
  // plain, for 2 seconds instead of 4.
  const bool hasAction = !actionText.empty() && static_cast<bool>(action);
  actionText_ = hasAction ? std::move(actionText) : std::string();
  action_ = hasAction ? std::move(action) : std::function<void()>();
  left_ = hasAction ? kSecondsWithAction : kSeconds;
  Layout();
  GetNode().SetActive(false);  // shown again: its fade plays anew
  GetNode().SetActive(true);
}

void Toast::ShowText(std::string_view key) { Show(Tr(key).Now()); }

void Toast::Layout() {
  const bool hasAction = !actionText_.empty();
  if (engine::Label* text = label.Get()) {
    text->text = text_;
    if (auto* rect = text->GetComponent<engine::RectTransform>()) {
      // The text keeps clear of the button.
      const float room = kWidth - 2 * kPadding - (hasAction ? kActionWidth : 0);
      // With a button the text is 960 - 80 - 320 = 560 wide and moves left by 160, half the
      // button's width; without one it is 880 wide and centred.
      rect->anchoredPosition = {hasAction ? -kActionWidth / 2 : 0, -3};
      rect->sizeDelta = {room, kHeight - 2 * Kit::kGrid};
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
  // Taken out before Hide, which clears action_. Running it last lets the action show a new toast
  // without this call closing it.
  std::function<void()> action = std::move(action_);
  Hide();
  if (action) action();
}

void Toast::OnUpdate() {
  // Unscaled time, so slowing or pausing the game's clock does not keep the message up longer.
  left_ -= GetEngine().GetTime().UnscaledDeltaTime();
  if (left_ <= 0) Hide();
}

}  // namespace Marrowen
