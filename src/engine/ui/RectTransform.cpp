#include "engine/ui/RectTransform.hpp"

#include "engine/runtime/Engine.hpp"

namespace engine {

Rect RectTransform::Resolve(const Rect& parent) const {
  const float left = parent.x + anchorMin.x * parent.width;
  const float right = parent.x + anchorMax.x * parent.width;
  const float top = parent.y + anchorMin.y * parent.height;
  const float bottom = parent.y + anchorMax.y * parent.height;
  const float width = right - left + sizeDelta.x;
  const float height = bottom - top + sizeDelta.y;
  const float pivotX = left + (right - left) * pivot.x + anchoredPosition.x;
  const float pivotY = top + (bottom - top) * pivot.y + anchoredPosition.y;
  return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

Rect RectTransform::ScreenRect() const {
  for (const Node* up = GetNode().Parent(); up; up = up->Parent()) {
    if (const auto* parent = up->GetComponent<RectTransform>()) return Resolve(parent->ScreenRect());
  }
  const Vec2 screen = GetEngine().ScreenSize();
  return Resolve({0, 0, screen.x, screen.y});
}

Vec2 RectTransform::Size() const {
  const Rect rect = ScreenRect();
  return {rect.width, rect.height};
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

}  // namespace engine
