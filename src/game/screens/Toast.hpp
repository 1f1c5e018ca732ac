#pragma once
// The screens' one toast: a short message above the banner's strip that goes by itself ("Purchases are not
// available here", "Saved in ~/Pictures"). A dark pill of the kit's look with a line of text and, when the
// message offers one, a button (for example "Open folder"). It fades in and shows for kSeconds of real time
// (kSecondsWithAction when it has a button, to leave time to reach it); a new message replaces the one showing
// and is timed from its own start. Only its button takes taps; a tap on it runs the action and closes the toast.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"

namespace Marrowen {

namespace Kit {
struct Palette;
}

class Toast : public engine::ComponentOf<Toast> {
 public:
  static constexpr float kSeconds = 2.0f;
  static constexpr float kSecondsWithAction = 4.0f;
  static constexpr float kBottomOffset = 190;  // reference pixels from the bottom: above the banner's strip
  static constexpr float kWidth = 960;
  static constexpr float kHeight = 144;

  // Builds a toast (hidden) as the last child of `parent` (a full-screen UI element), so that it draws above
  // everything else there.
  static Toast& Build(engine::Node& parent, const Kit::Palette& colours);

  // Shows `text`, with a button of `actionText` running `action` when both are given.
  void Show(std::string text, std::string actionText = {}, std::function<void()> action = {});
  // Shows the texts table's entry `key` in the game's language.
  void ShowText(std::string_view key);
  void Hide();
  bool Showing() const;
  const std::string& Text() const { return text_; }
  const std::string& ActionText() const { return actionText_; }
  // Runs the action as a tap on the button does (and closes the toast).
  void RunAction();

  engine::Handle<engine::Node> strip;
  engine::Handle<engine::Label> label;
  engine::Handle<engine::Button> actionButton;
  engine::Handle<engine::Label> actionLabel;

 protected:
  void OnUpdate() override;
  void OnEnable() override;
  void OnDisable() override { clicked_.Reset(); }

 private:
  void Layout();

  std::string text_, actionText_;
  std::function<void()> action_;
  float left_ = 0;  // seconds still to show
  engine::Subscription clicked_;
};

}  // namespace Marrowen
