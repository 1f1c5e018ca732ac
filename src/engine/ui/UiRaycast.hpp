#pragma once
// Finds the UI element under a screen point: the topmost active element (last in node-tree order) whose
// Image, Panel or Button takes pointer hits and whose rectangle, as drawn, holds the point. The point is
// mapped into the canvas as the UI is (see Canvas.hpp); a UiGroup that does not block raycasts hides its
// subtree from hits.
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class Scene;
class Node;
class Button;

// The topmost UI node under `screenPos`, or null.
Handle<Node> UiRaycast(const Scene& scene, Vec2 screenPos);
// The enabled Button on `node` or on its nearest ancestor that has one, or null.
Button* FindButtonFor(Node& node);

}  // namespace engine
