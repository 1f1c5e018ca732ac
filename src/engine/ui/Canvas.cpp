/*
 * Converts between canvas units and target pixels, and places elements inside the canvas.
 * CanvasMapping is one uniform scale plus an offset; UiPlacement is built from parent to child,
 * with layout resolved unscaled and node scales gathered separately in scale and offset. A drawn
 * point therefore passes through its UiPlacement first and the CanvasMapping second.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.hpp"
#include "engine/ui/ScreenZones.hpp"

namespace engine {

CanvasMapping CanvasMapping::Fit(Vec2 reference, Vec2 target) {
  // An empty reference gives the identity mapping instead of a division by zero.
  if (reference.x <= 0 || reference.y <= 0) return {};
  const float scale = std::max(0.0f, std::min(target.x / reference.x, target.y / reference.y));
  // A 1080 × 1920 canvas in a 1920 × 1920 target gets scale 1 and offset (420, 0).
  return {scale, {(target.x - reference.x * scale) * 0.5f, (target.y - reference.y * scale) * 0.5f}};
}

CanvasMapping CanvasMapping::OfScreen(const Engine& engine) { return UiScreen::OfEngine(engine).canvas; }

Rect CanvasMapping::ToTarget(const Rect& canvasRect) const {
  const Vec2 corner = ToTarget(Vec2{canvasRect.x, canvasRect.y});
  return {corner.x, corner.y, canvasRect.width * scale, canvasRect.height * scale};
}

Vec2 CanvasMapping::ToCanvas(Vec2 targetPoint) const {
  if (scale <= 0) return targetPoint;
  return {(targetPoint.x - offset.x) / scale, (targetPoint.y - offset.y) / scale};
}

Rect CanvasMapping::ExtendToTargetEdges(const Rect& canvasRect, Vec2 reference, Vec2 target) const {
  const Vec2 screenMin = ToCanvas({0, 0});
  const Vec2 screenMax = ToCanvas(target);
  float left = canvasRect.x, top = canvasRect.y;
  float right = canvasRect.x + canvasRect.width, bottom = canvasRect.y + canvasRect.height;
  // In that same target the left screen edge is -420 and the right one 1500, so a backdrop from 0
  // to 1080 grows to -420..1500. Edges inside the canvas stay put.
  if (left <= 0) left = std::min(left, screenMin.x);
  if (top <= 0) top = std::min(top, screenMin.y);
  if (right >= reference.x) right = std::max(right, screenMax.x);
  if (bottom >= reference.y) bottom = std::max(bottom, screenMax.y);
  return {left, top, right - left, bottom - top};
}

UiPlacement UiPlacement::Child(const RectTransform& rect, Vec3 nodeScale) const {
  return Child(rect.Settings(), nodeScale);
}

UiPlacement UiPlacement::Child(const RectSettings& rect, Vec3 nodeScale) const {
  UiPlacement child;
  child.layout = rect.Resolve(layout);
  // Scaling about the pivot P: q ↦ P + (q − P)·k, then this placement's own mapping on top.
  const float pivotX = child.layout.x + child.layout.width * rect.pivot.x;
  const float pivotY = child.layout.y + child.layout.height * rect.pivot.y;
  child.scale = {scale.x * nodeScale.x, scale.y * nodeScale.y};
  // Keeps the pivot fixed: with pivot 100, node scale 2 and an unscaled parent, the offset is
  // -100, and 100 × 2 - 100 is 100 again.
  child.offset = {offset.x + scale.x * pivotX * (1.0f - nodeScale.x),
                  offset.y + scale.y * pivotY * (1.0f - nodeScale.y)};
  return child;
}

Rect UiPlacement::Map(const Rect& layoutRect) const {
  const Vec2 a = Map(Vec2{layoutRect.x, layoutRect.y});
  const Vec2 b = Map(Vec2{layoutRect.x + layoutRect.width, layoutRect.y + layoutRect.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

float UiPlacement::UniformScale() const { return std::min(std::abs(scale.x), std::abs(scale.y)); }

}  // namespace engine
