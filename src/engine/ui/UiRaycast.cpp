#include "engine/ui/UiRaycast.hpp"

#include "engine/runtime/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

bool TakesHits(const Node& node) {
  for (const auto& component : node.Components()) {
    if (!component->IsAlive() || !component->Enabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(component.get()); image && image->raycastTarget) return true;
    if (auto* panel = dynamic_cast<const Panel*>(component.get()); panel && panel->raycastTarget) return true;
    if (auto* button = dynamic_cast<const Button*>(component.get()); button && button->raycastTarget) return true;
  }
  return false;
}

// Walks in drawing order; the last element that holds the point is the topmost.
void Visit(Node& node, const Rect& parentRect, Vec2 point, Node*& topmost) {
  if (node.IsDestroyed() || !node.ActiveSelf()) return;
  Rect rect = parentRect;
  if (const auto* layout = node.GetComponent<RectTransform>(); layout && layout->Enabled()) {
    rect = layout->Resolve(parentRect);
    if (rect.Contains(point) && TakesHits(node)) topmost = &node;
  }
  for (const auto& child : node.Children()) Visit(*child, rect, point, topmost);
}

}  // namespace

Handle<Node> UiRaycast(const Scene& scene, Vec2 screenPos) {
  const Vec2 screen = scene.GetEngine().ScreenSize();
  const Rect screenRect{0, 0, screen.x, screen.y};
  Node* topmost = nullptr;
  for (const auto& root : scene.Roots()) Visit(*root, screenRect, screenPos, topmost);
  return Handle<Node>(topmost);
}

Button* FindButtonFor(Node& node) {
  for (Node* up = &node; up; up = up->Parent()) {
    if (auto* button = up->GetComponent<Button>(); button && button->Enabled()) return button;
  }
  return nullptr;
}

}  // namespace engine
