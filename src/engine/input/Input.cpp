/*
 * Queues pointer and key events and plays them back in order once per frame, updating the held and
 * pressed state and sending out clicks and taps. UI goes first: a press on it remembers a button
 * for the matching release, while other presses go to the scene and then to OnMissedTap. Standard
 * exceptions from handlers are logged, so the remaining events are still processed.
 */
#include "engine/input/Input.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/input/ScenePicker.hpp"
#include "engine/input/TapReceiver.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiRaycast.hpp"

namespace engine {

namespace {

void ClickSafely(Button& button) {
  try {
    button.Press();
  } catch (const std::exception& e) {
    Log::Error("{0}", e.what());
  }
}

// True when a receiver heard the tap.
bool TapNode(Node& node) {
  // Handles are gathered before any call because OnTap may change the node's components; each is
  // resolved again just before its turn.
  std::vector<Handle<Component>> receivers;
  for (const auto& component : node.Components()) {
    if (dynamic_cast<TapReceiver*>(component.get())) receivers.emplace_back(component.get());
  }
  bool heard = false;
  for (const auto& handle : receivers) {
    Component* component = handle.Get();
    if (!component || !component->IsActiveAndEnabled()) continue;
    // Set before the call, so a receiver that throws still counts as having heard the tap.
    heard = true;
    try {
      dynamic_cast<TapReceiver*>(component)->OnTap();
    } catch (const std::exception& e) {
      Log::Error("{0}", e.what());
    }
  }
  return heard;
}

}  // namespace

void Input::InjectPointerDown(Vec2 screenPos) { queue_.push_back({PointerEvent::Kind::Down, screenPos}); }
void Input::InjectPointerMove(Vec2 screenPos) { queue_.push_back({PointerEvent::Kind::Move, screenPos}); }
void Input::InjectPointerUp(Vec2 screenPos) { queue_.push_back({PointerEvent::Kind::Up, screenPos}); }

void Input::InjectHover(bool hovering) {
  queue_.push_back({hovering ? PointerEvent::Kind::HoverOn : PointerEvent::Kind::HoverOff, position_});
}
void Input::InjectKeyDown(Key key) { queue_.push_back({PointerEvent::Kind::KeyDown, {}, key}); }
void Input::InjectKeyUp(Key key) { queue_.push_back({PointerEvent::Kind::KeyUp, {}, key}); }

// Both events run in one stage, which leaves pressed_ and released_ true and held_ false.
void Input::Tap(Vec2 screenPos) {
  InjectPointerDown(screenPos);
  InjectPointerUp(screenPos);
}

void Input::RunInputStage() {
  // These flags describe a single frame, while held_ and keysHeld_ carry over.
  pressed_ = false;
  released_ = false;
  keysPressed_.reset();
  std::vector<PointerEvent> events;
  events.swap(queue_);  // what handlers inject now is for the next frame
  for (const PointerEvent& event : events) {
    const auto key = static_cast<std::size_t>(event.key);
    switch (event.kind) {
      case PointerEvent::Kind::KeyDown:
        // A repeated KeyDown without a KeyUp is not a new press, so this test must come before the
        // key is marked held.
        if (key < keysPressed_.size() && !keysHeld_.test(key)) keysPressed_.set(key);
        if (key < keysHeld_.size()) keysHeld_.set(key);
        continue;
      case PointerEvent::Kind::KeyUp:
        if (key < keysHeld_.size()) keysHeld_.reset(key);
        continue;
      case PointerEvent::Kind::HoverOn:
      case PointerEvent::Kind::HoverOff:
        hovering_ = event.kind == PointerEvent::Kind::HoverOn;
        continue;
      default:
        break;
    }
    // Key events carry a zero position and have already skipped this line; otherwise each key
    // would move the pointer to the origin.
    position_ = event.position;
    switch (event.kind) {
      case PointerEvent::Kind::Down:
        pressed_ = true;
        held_ = true;
        Press(event.position);
        break;
      case PointerEvent::Kind::Up:
        if (!held_) break;  // a release without a press (it began outside the window)
        released_ = true;
        held_ = false;
        Release(event.position);
        break;
      default:
        break;
    }
  }
}

void Input::Press(Vec2 screenPos) {
  Scene& scene = engine_.GetScene();
  if (Handle<Node> ui = UiRaycast(scene, screenPos)) {
    pressedButton_ = Handle<Button>(FindButtonFor(*ui));
    // Any UI hit ends the press here, whatever FindButtonFor finds, so taps do not fall through to
    // the scene.
    return;
  }
  pressedButton_.Reset();
  auto hit = PickSceneObject(scene, engine_.Physics(), screenPos);
  // A hit node without an active receiver counts as a missed tap.
  if (hit && hit->node && TapNode(*hit->node)) return;
  try {
    OnMissedTap.Raise(screenPos);
  } catch (const std::exception& e) {
    Log::Error("{0}", e.what());
  }
}

void Input::Release(Vec2 screenPos) {
  // Forgotten before the click runs, so one press gives at most one click.
  Handle<Button> pressed = pressedButton_;
  pressedButton_.Reset();
  if (!pressed) return;
  Handle<Node> ui = UiRaycast(engine_.GetScene(), screenPos);
  // The release must land on the button that was pressed; dragging off it cancels the click.
  if (ui && FindButtonFor(*ui) == pressed.Get()) ClickSafely(*pressed);
}

}  // namespace engine
