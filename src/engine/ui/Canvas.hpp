#pragma once
// The UI canvas: every UI length is in reference pixels of a canvas of Engine::CanvasReference() (1080 × 1920
// unless the game sets another). The canvas is fitted into the screen whole, keeping its shape: scaled by
// s = min(screenWidth / referenceWidth, screenHeight / referenceHeight) and centred, so a wider screen shows
// bars left and right and a taller one above and below.
//
// Inside the canvas a UI element's layout rectangle comes from its RectTransform; the node scales (x, y) of
// the element and of its UI ancestors then scale it about each one's pivot when it is drawn and hit. A
// UiPlacement carries both: the layout rectangle that children resolve in, and the scaling of drawn points.
#include "engine/core/Vector.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Engine;

// Canvas reference units ↔ screen (or render target) pixels.
struct CanvasMapping {
  float scale = 1;
  Vec2 offset{};  // where the canvas's top-left corner lies, pixels

  // The canvas of `reference` size fitted and centred in a target of `target` pixels.
  static CanvasMapping Fit(Vec2 reference, Vec2 target);
  // The engine's canvas on its screen (on a landscape screen the design on its side: see ScreenZones.hpp).
  static CanvasMapping OfScreen(const Engine& engine);

  Vec2 ToTarget(Vec2 canvasPoint) const { return {offset.x + canvasPoint.x * scale, offset.y + canvasPoint.y * scale}; }
  Rect ToTarget(const Rect& canvasRect) const;
  // A target point in canvas units (the point itself when the canvas has no size on the target).
  Vec2 ToCanvas(Vec2 targetPoint) const;
  // `canvasRect` with every edge that reaches the canvas's own edge (of `reference` size) pushed out to the
  // edge of a target of `target` pixels, so a backdrop covers the bars the fitted canvas leaves beside it.
  Rect ExtendToTargetEdges(const Rect& canvasRect, Vec2 reference, Vec2 target) const;
};

// Where a UI element lies in canvas units.
struct UiPlacement {
  Rect layout;       // the unscaled rectangle its children resolve in
  Vec2 scale{1, 1};  // drawn point = layout point × scale + offset
  Vec2 offset{};

  // The whole canvas: the parent of top-level elements.
  static UiPlacement Canvas(Vec2 reference) { return {{0, 0, reference.x, reference.y}}; }

  // The placement of a child element laid out here by `rect`, its node scaled by `nodeScale` about its pivot.
  UiPlacement Child(const RectTransform& rect, Vec3 nodeScale) const;
  UiPlacement Child(const RectSettings& rect, Vec3 nodeScale) const;
  Vec2 Map(Vec2 layoutPoint) const { return {layoutPoint.x * scale.x + offset.x, layoutPoint.y * scale.y + offset.y}; }
  // A rectangle of layout space as drawn (a negative scale flips it; the answer keeps a positive size).
  Rect Map(const Rect& layoutRect) const;
  Rect Drawn() const { return Map(layout); }
  // The smaller of the two scales' sizes: what a length that must stay round (a radius, a font size) takes.
  float UniformScale() const;
};

}  // namespace engine
