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

void TapNode(Node& node) {
  std::vector<Handle<Component>> receivers;
  for (const auto& component : node.Components()) {
    if (dynamic_cast<TapReceiver*>(component.get())) receivers.emplace_back(component.get());
  }
  for (const auto& handle : receivers) {
    Component* component = handle.Get();
    if (!component || !component->IsActiveAndEnabled()) continue;
    try {
      dynamic_cast<TapReceiver*>(component)->OnTap();
    } catch (const std::exception& e) {
      Log::Error("{0}", e.what());
    }
  }
}

}  // namespace

void Input::InjectPointerDown(Vec2 screenPos) { queue_.push_back({PointerEvent::Kind::Down, screenPos}); }
void Input::InjectPointerMove(Vec2 screenPos) { queue_.push_back({PointerEvent::Kind::Move, screenPos}); }
void Input::InjectPointerUp(Vec2 screenPos) { queue_.push_back({PointerEvent::Kind::Up, screenPos}); }

void Input::Tap(Vec2 screenPos) {
  InjectPointerDown(screenPos);
  InjectPointerUp(screenPos);
}

void Input::RunInputStage() {
  pressed_ = false;
  released_ = false;
  std::vector<PointerEvent> events;
  events.swap(queue_);  // what handlers inject now is for the next frame
  for (const PointerEvent& event : events) {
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
      case PointerEvent::Kind::Move:
        break;
    }
  }
}

void Input::Press(Vec2 screenPos) {
  Scene& scene = engine_.GetScene();
  if (Handle<Node> ui = UiRaycast(scene, screenPos)) {
    pressedButton_ = Handle<Button>(FindButtonFor(*ui));
    return;
  }
  pressedButton_.Reset();
  auto hit = PickSceneObject(scene, engine_.Physics(), screenPos);
  if (hit && hit->node) TapNode(*hit->node);
}

void Input::Release(Vec2 screenPos) {
  Handle<Button> pressed = pressedButton_;
  pressedButton_.Reset();
  if (!pressed) return;
  Handle<Node> ui = UiRaycast(engine_.GetScene(), screenPos);
  if (ui && FindButtonFor(*ui) == pressed.Get()) ClickSafely(*pressed);
}

}  // namespace engine
