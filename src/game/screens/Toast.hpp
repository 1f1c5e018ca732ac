#pragma once
// A short message at the bottom of the screen, above the banner, that goes by itself: a rounded dark strip
// with a line of text and, when the message offers one, a button (for example "Open folder"). It shows for
// `duration` seconds of real time (`durationWithAction` when it has a button, to leave time to reach it); a new
// message replaces the one showing. Taps outside it are not taken; a tap on its button runs the action and
// closes it.
#include <functional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"

namespace Marrowen {

class Toast : public engine::ComponentOf<Toast> {
 public:
  static constexpr float kBottomOffset = 186;  // reference pixels: above the banner's strip
  static constexpr float kWidth = 960;
  static constexpr float kHeight = 120;

  // Builds a toast (hidden) as the last child of `parent` (a canvas or a full-screen UI element), so that it
  // draws above everything else there.
  static Toast& Build(engine::Node& parent);

  float duration = 2.2f;
  float durationWithAction = 4.0f;

  // Shows `text`, with a button of `actionText` running `action` when both are given.
  void Show(std::string text, std::string actionText = {}, std::function<void()> action = {});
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
