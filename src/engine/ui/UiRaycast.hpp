#pragma once
// Finds the UI element under a screen point: the topmost active element (last in node-tree order) whose
// Image, Panel or Button takes pointer hits and whose rectangle, as drawn, holds the point. The point is
// mapped into the canvas as the UI is (see Canvas.hpp); a UiGroup that does not block raycasts hides its
// subtree from hits.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Scene;
class Node;
class Button;

// The topmost UI node under `screenPos`, or null.
Handle<Node> UiRaycast(const Scene& scene, Vec2 screenPos);
// The enabled Button on `node` or on its nearest ancestor that has one, or null.
Button* FindButtonFor(Node& node);

// A button a tap can reach now: shown, interactable, and the one a tap at the centre of its hit area presses
// (nothing on top of it). Rectangles in screen pixels; the hit area is at least kMinimumHitPoints each way.
struct TapTarget {
  Handle<Node> node;
  Rect drawn;
  Rect hit;
};
// Every such button in drawing order, but for backdrops that cover the screen (a tap beside a panel).
std::vector<TapTarget> ReachableButtons(const Scene& scene);

}  // namespace engine
