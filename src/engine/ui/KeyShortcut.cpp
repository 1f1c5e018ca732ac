#include "engine/ui/KeyShortcut.hpp"

#include "engine/runtime/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRaycast.hpp"

namespace engine {

void KeyShortcut::OnUpdate() {
  Input& input = GetEngine().GetInput();
  bool pressed = false;
  for (Key key : keys) pressed = pressed || input.KeyPressedThisFrame(key);
  if (!pressed) return;
  const Button* button = GetComponent<Button>();
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!button || !rect || !button->interactable || !button->IsActiveAndEnabled()) return;
  const Vec2 centre = rect->ScreenRect().Center();
  // Only a button that a finger could press there: nothing else on top of it.
  Handle<Node> top = UiRaycast(*GetNode().GetScene(), centre);
  if (!top || FindButtonFor(*top) != button) return;
  input.Tap(centre);
}

}  // namespace engine
