/*
 * Maps the screen point into canvas units once, then walks the scene's nodes depth first, parents
 * before children, carrying each parent's placement down to its children. Every hit overwrites the
 * one before it in a single shared pointer, so what is left at the end is the element drawn last.
 * FindButtonFor goes the other way, climbing from a node to the button that holds it.
 */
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

// Where the pointer is and how the canvas lies on the screen.
struct HitContext {
  Vec2 point;  // canvas units
  CanvasMapping canvas;
  Vec2 reference, screen;
};

// A panel that covers the screen is hit over the bars beside the canvas too.
Rect HitArea(const Node& node, const UiPlacement& placement, const HitContext& hit) {
  const Rect drawn = placement.Drawn();
  const auto* panel = node.GetComponent<Panel>();
  if (!panel || !panel->Enabled() || !panel->coversScreen) return drawn;
  return hit.canvas.ExtendToTargetEdges(drawn, hit.reference, hit.screen);
}

// One live, enabled component with its raycastTarget set is enough. A node with none of these
// three kinds, such as a bare label, is never a hit itself, though its children may be.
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
void Visit(Node& node, const UiPlacement& parent, const HitContext& hit, Node*& topmost) {
  // Returning here drops the whole subtree. That is why ActiveSelf is enough: an inactive ancestor
  // has already ended the walk.
  if (node.IsDestroyed() || !node.ActiveSelf() || LetsHitsThrough(node)) return;
  // A node without an enabled RectTransform cannot be hit, and its children are laid out against
  // the nearest placement above.
  const UiPlacement* placement = &parent;
  UiPlacement own;
  if (const auto* layout = node.GetComponent<RectTransform>(); layout && layout->Enabled()) {
    own = parent.Child(*layout, node.LocalScale());
    placement = &own;
    if (HitArea(node, own, hit).Contains(hit.point) && TakesHits(node)) topmost = &node;
  }
  // Children are visited even when the point misses their parent, so a child that sticks out of
  // its parent can still be hit.
  for (const auto& child : node.Children()) Visit(*child, *placement, hit, topmost);
}

}  // namespace

Handle<Node> UiRaycast(const Scene& scene, Vec2 screenPos) {
  const Engine& engine = scene.GetEngine();
  const CanvasMapping mapping = CanvasMapping::OfScreen(engine);
  const HitContext hit{mapping.ToCanvas(screenPos), mapping, engine.CanvasReference(), engine.ScreenSize()};
  const UiPlacement canvas = UiPlacement::Canvas(engine.CanvasReference());
  Node* topmost = nullptr;
  for (const auto& root : scene.Roots()) Visit(*root, canvas, hit, topmost);
  return Handle<Node>(topmost);
}

Button* FindButtonFor(Node& node) {
  for (Node* up = &node; up; up = up->Parent()) {
    // A disabled button does not end the climb; an enabled one further up is still found.
    if (auto* button = up->GetComponent<Button>(); button && button->Enabled()) return button;
  }
  return nullptr;
}

}  // namespace engine
