/*
 * Finds the node a pointer press would land on, and lists the buttons such a press can reach.
 * UiRaycast maps the point into canvas units and walks the tree in drawing order, each later hit
 * replacing the earlier one. ReachableButtons puts its candidates through that same raycast and
 * lets FindButtonFor climb from the node hit to its button, so both answers follow the same rules.
 */
#include "engine/ui/UiRaycast.hpp"

#include "engine/runtime/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "engine/ui/UiGroup.hpp"

namespace engine {

namespace {

// Where the pointer is and how the canvas lies on the screen.
struct HitContext {
  Vec2 point;  // canvas units
  UiScreen screen;
  Vec2 screenSize;
};

// A panel that covers the screen is hit over the bars beside the canvas too; a button over at least the
// least tap target of the screen.
Rect HitArea(const Node& node, const UiPlacement& placement, const HitContext& hit) {
  // The covering panel is tested first, so a node that is both such a panel and a button gets the
  // panel's area.
  const Rect drawn = placement.Drawn();
  if (const auto* panel = node.GetComponent<Panel>(); panel && panel->Enabled() && panel->coversScreen) {
    return hit.screen.canvas.ExtendToTargetEdges(drawn, {hit.screen.frame.width, hit.screen.frame.height},
                                                 hit.screenSize);
  }
  if (const auto* button = node.GetComponent<Button>(); button && button->Enabled()) {
    return MinimumHitArea(drawn, hit.screen);
  }
  return drawn;
}

// Looks at each component rather than the first of a type, so one live, enabled component with
// raycastTarget set is enough.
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
  // Returning here drops the whole subtree, not just this node.
  if (node.IsDestroyed() || !node.ActiveSelf() || LetsHitsThrough(node)) return;
  const UiPlacement* placement = &parent;
  UiPlacement own;
  // A node without an enabled RectTransform cannot be hit itself, but its children are still laid
  // out in the placement it was given.
  if (const auto* layout = node.GetComponent<RectTransform>(); layout && layout->Enabled()) {
    own = PlaceElement(node, *layout, parent, hit.screen);
    placement = &own;
    if (HitArea(node, own, hit).Contains(hit.point) && TakesHits(node)) topmost = &node;
  }
  // Children are visited even when this node misses the point, so a child that reaches outside its
  // parent can still be hit.
  for (const auto& child : node.Children()) Visit(*child, *placement, hit, topmost);
}

}  // namespace

Handle<Node> UiRaycast(const Scene& scene, Vec2 screenPos) {
  const Engine& engine = scene.GetEngine();
  const UiScreen screen = UiScreen::OfEngine(engine);
  const HitContext hit{screen.canvas.ToCanvas(screenPos), screen, engine.ScreenSize()};
  const UiPlacement canvas{screen.frame};
  Node* topmost = nullptr;
  for (const auto& root : scene.Roots()) Visit(*root, canvas, hit, topmost);
  return Handle<Node>(topmost);
}

namespace {

void CollectButtons(Node& node, std::vector<Button*>& out) {
  if (node.IsDestroyed() || !node.ActiveSelf()) return;
  // Groups that let hits through are not checked here; the raycast in ReachableButtons rules their
  // buttons out.
  if (auto* button = node.GetComponent<Button>(); button && button->Enabled() && button->interactable) {
    out.push_back(button);
  }
  for (const auto& child : node.Children()) CollectButtons(*child, out);
}

}  // namespace

std::vector<TapTarget> ReachableButtons(const Scene& scene) {
  std::vector<Button*> buttons;
  for (const auto& root : scene.Roots()) CollectButtons(*root, buttons);
  const UiScreen screen = UiScreen::OfEngine(scene.GetEngine());
  std::vector<TapTarget> targets;
  for (Button* button : buttons) {
    Node& node = button->GetNode();
    const auto* rect = node.GetComponent<RectTransform>();
    if (!rect || !rect->Enabled()) continue;
    if (const auto* panel = node.GetComponent<Panel>(); panel && panel->Enabled() && panel->coversScreen) continue;
    const Rect drawn = rect->CanvasRect();
    const Rect hit = screen.canvas.ToTarget(MinimumHitArea(drawn, screen));
    const Handle<Node> under = UiRaycast(scene, hit.Center());
    // The node hit may be an image inside the button, hence the climb to the owning button before
    // comparing. Each candidate costs a walk over the scene.
    if (!under || FindButtonFor(*under.Get()) != button) continue;
    targets.push_back({Handle<Node>(&node), screen.canvas.ToTarget(drawn), hit});
  }
  return targets;
}

Button* FindButtonFor(Node& node) {
  for (Node* up = &node; up; up = up->Parent()) {
    // A button with interactable off is returned as well and ends the climb, so callers that care
    // must check it.
    if (auto* button = up->GetComponent<Button>(); button && button->Enabled()) return button;
  }
  return nullptr;
}

}  // namespace engine
