#include "engine/ui/UiRaycast.hpp"

#include "engine/runtime/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiGroup.hpp"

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

bool LetsHitsThrough(const Node& node) {
  const auto* group = node.GetComponent<UiGroup>();
  return group && group->Enabled() && !group->blocksRaycasts;
}

// Walks in drawing order; the last element that holds the point (canvas units) is the topmost.
void Visit(Node& node, const UiPlacement& parent, Vec2 point, Node*& topmost) {
  if (node.IsDestroyed() || !node.ActiveSelf() || LetsHitsThrough(node)) return;
  const UiPlacement* placement = &parent;
  UiPlacement own;
  if (const auto* layout = node.GetComponent<RectTransform>(); layout && layout->Enabled()) {
    own = parent.Child(*layout, node.LocalScale());
    placement = &own;
    if (own.Drawn().Contains(point) && TakesHits(node)) topmost = &node;
  }
  for (const auto& child : node.Children()) Visit(*child, *placement, point, topmost);
}

}  // namespace

Handle<Node> UiRaycast(const Scene& scene, Vec2 screenPos) {
  const Engine& engine = scene.GetEngine();
  const Vec2 point = CanvasMapping::OfScreen(engine).ToCanvas(screenPos);
  const UiPlacement canvas = UiPlacement::Canvas(engine.CanvasReference());
  Node* topmost = nullptr;
  for (const auto& root : scene.Roots()) Visit(*root, canvas, point, topmost);
  return Handle<Node>(topmost);
}

Button* FindButtonFor(Node& node) {
  for (Node* up = &node; up; up = up->Parent()) {
    if (auto* button = up->GetComponent<Button>(); button && button->Enabled()) return button;
  }
  return nullptr;
}

}  // namespace engine
