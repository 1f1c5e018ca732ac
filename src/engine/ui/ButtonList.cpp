/*
 * Walks the node tree depth first, parent before children, and records the enabled buttons that
 * have an area on screen. For each one it casts at the centre of the drawn rectangle and checks
 * that the hit leads back to that same button.
 */
#include "engine/ui/ButtonList.hpp"

#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRaycast.hpp"

namespace engine {

namespace {

std::string PathOf(const Node& node) {
  std::string path = node.Name();
  for (const Node* up = node.Parent(); up != nullptr; up = up->Parent()) path = up->Name() + "/" + path;
  return path;
}

void Collect(const Scene& scene, const Node& node, std::vector<ShownButton>& out) {
  // An inactive or destroyed node ends the walk here, so its whole subtree is left out.
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  const auto* button = node.GetComponent<Button>();
  const auto* rect = node.GetComponent<RectTransform>();
  if (button && rect && button->IsActiveAndEnabled()) {
    const Rect drawn = rect->ScreenRect();
    if (drawn.width > 0 && drawn.height > 0) {
      const Handle<Node> top = UiRaycast(scene, drawn.Center());
      out.push_back({node.Name(), PathOf(node), drawn, top && FindButtonFor(*top) == button, button->interactable});
    }
  }
  for (const auto& child : node.Children()) Collect(scene, *child, out);
}

}  // namespace

std::vector<ShownButton> ShownButtons(const Scene& scene) {
  std::vector<ShownButton> buttons;
  for (const auto& root : scene.Roots()) Collect(scene, *root, buttons);
  return buttons;
}

}  // namespace engine
