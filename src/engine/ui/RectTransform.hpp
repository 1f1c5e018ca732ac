#pragma once
// UI layout: a node with a RectTransform is a UI element whose rectangle is placed inside its parent's
// rectangle (the nearest ancestor with an enabled RectTransform), or inside the canvas for a top-level
// element. Layout works in the canvas's reference pixels (see Canvas.hpp: 1080 × 1920 unless set, fitted
// whole into the screen), with the origin at the top-left corner and y growing downwards; anchors and pivots
// are fractions of the parent's rectangle in the same orientation ((0, 0) = top-left).
//
// The usual anchor rules: the anchors mark a reference box in the parent (anchorMin..anchorMax); the
// element's size is that box's size plus sizeDelta, and its pivot lies at the box's point `pivot` moved by
// anchoredPosition. With both anchors at one point, sizeDelta is simply the element's size; with anchors
// (0, 0) and (1, 1) and sizeDelta 0 it fills its parent.
//
// The node's local scale (x, y) scales the element's rectangle about its pivot, together with its UI
// children, when it is drawn and hit; layout itself ignores it. UI elements draw in node-tree order, later
// siblings and children on top; the topmost element under the pointer takes presses (see Input.hpp).
#include <optional>

#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

struct UiPlacement;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // top-left corner and size
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  friend bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

// The five settings of a placement.
struct RectSettings {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};

  // The rectangle of a child laid out in `parent` by these settings.
  Rect Resolve(const Rect& parent) const;
};

class RectTransform final : public ComponentOf<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};
  // The placement on a landscape screen, when it differs (see ScreenZones.hpp).
  std::optional<RectSettings> landscape;

  RectSettings Settings() const { return {anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot}; }

  // The element's rectangle as drawn and hit, in canvas reference pixels (node scales applied).
  Rect CanvasRect() const;
  // The same on the screen, in screen pixels.
  Rect ScreenRect() const;
  // Its layout size in reference pixels (the "rect size" of the element, before node scales).
  Vec2 Size() const;
  // Makes the element fill its parent.
  void Stretch();

  // The rectangle of a child laid out in `parent` by these settings.
  Rect Resolve(const Rect& parent) const;
  // The layout rectangle and the node scales of this element and its UI ancestors, in reference pixels.
  UiPlacement Placement() const;
};

}  // namespace engine
