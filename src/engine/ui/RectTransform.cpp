/*
 * Turns anchor settings into rectangles and follows a node's UI ancestors to find where it lies on
 * the screen. The chain is walked afresh on each query, so a changed setting or scale shows in the
 * next call. CanvasRect, ScreenRect and Size share Placement and differ in whether node scales and
 * the canvas mapping are applied.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/runtime/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ScreenZones.hpp"

namespace engine {

Rect RectTransform::Resolve(const Rect& parent) const { return Settings().Resolve(parent); }

Rect RectSettings::Resolve(const Rect& parent) const {
  const float left = parent.x + anchorMin.x * parent.width;
  const float right = parent.x + anchorMax.x * parent.width;
  const float top = parent.y + anchorMin.y * parent.height;
  const float bottom = parent.y + anchorMax.y * parent.height;
  const float width = right - left + sizeDelta.x;
  const float height = bottom - top + sizeDelta.y;
  // In a 1080 × 1920 parent, anchors and pivot at (0.5, 1), position (0, -20) and size (900, 150)
  // put the pivot at (540, 1900), giving {90, 1750, 900, 150}.
  const float pivotX = left + (right - left) * pivot.x + anchoredPosition.x;
  const float pivotY = top + (bottom - top) * pivot.y + anchoredPosition.y;
  return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

namespace {

UiPlacement PlacementOn(const RectTransform& rect, const UiScreen& screen) {
  const Node& node = rect.GetNode();
  // Ancestors without an enabled RectTransform are skipped, so their scale has no effect here.
  for (const Node* up = node.Parent(); up; up = up->Parent()) {
    if (const auto* parent = up->GetComponent<RectTransform>(); parent && parent->Enabled()) {
      return PlaceElement(node, rect, PlacementOn(*parent, screen), screen);
    }
  }
  return PlaceElement(node, rect, UiPlacement{screen.frame}, screen);
}

}  // namespace

UiPlacement RectTransform::Placement() const { return PlacementOn(*this, UiScreen::OfEngine(GetEngine())); }

Rect RectTransform::CanvasRect() const { return Placement().Drawn(); }

Rect RectTransform::ScreenRect() const { return UiScreen::OfEngine(GetEngine()).canvas.ToTarget(CanvasRect()); }

Vec2 RectTransform::Size() const {
  const Rect rect = Placement().layout;
  return {rect.width, rect.height};
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

}  // namespace engine
