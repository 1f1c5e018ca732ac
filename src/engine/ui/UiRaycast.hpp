#pragma once
// Finds the UI element under a screen point: the topmost active element (last in node-tree order) whose
// Image, Panel or Button takes pointer hits and whose rectangle holds the point.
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
