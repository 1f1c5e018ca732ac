#pragma once
// Screens of every shape. The UI is designed on a portrait canvas (Engine::CanvasReference, 1080 × 1920); a
// screen is one of three shapes:
//
//   Portrait   as tall as the design or less (9:16, 3:4 …): the design is fitted whole and centred, as ever.
//   Tall       taller than the design (a 19.5:9 phone): fitted to the width, centred; the extra height is
//              shared out by zones (below), so the HUD keeps to the top safe edge and the thumb zone to the
//              bottom one instead of floating in a centred 9:16 box.
//   Landscape  wider than tall: the canvas is the design turned on its side (1920 × 1080 reference pixels)
//              fitted whole, and zones place the board in the middle and the HUD and buttons at the sides.
//
// A zone (UiZone on a node, or a ZoneFit held by any component) takes a part of the design — its frame — and
// fits it into a region of the screen's safe area for each shape other than portrait, by one uniform scale and
// an offset; in portrait it changes nothing. The children of a zone node keep their design coordinates; in
// landscape a zone may give them a box of its own (landscapeLayout), in which their RectTransforms' landscape
// placements apply.
//
// Every length here is in canvas units (the reference pixels of the fitted canvas) unless it says otherwise.
#include <optional>

#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

class Engine;
class Node;

enum class ScreenShape { Portrait, Tall, Landscape };

const char* ScreenShapeName(ScreenShape shape);

// The screen as the UI sees it.
struct UiScreen {
  ScreenShape shape = ScreenShape::Portrait;
  CanvasMapping canvas;  // canvas units → target pixels
  Rect frame;            // the top-level layout rectangle: the design, or the design on its side in landscape
  Rect visible;          // the whole target, in canvas units
  Rect safe;             // the part the system does not cover, in canvas units
  float pixelsPerPoint = 1;

  // The shape of a target of this size for a design of `reference` size.
  static ScreenShape ShapeOf(Vec2 reference, Vec2 target);
  // A target of `target` pixels with `insets` (pixels) covered by the system.
  static UiScreen Of(Vec2 reference, Vec2 target, Insets insets = {}, float pixelsPerPoint = 1);
  // The engine's screen.
  static UiScreen OfEngine(const Engine& engine);
  // The engine's canvas drawn into a target of another size (an offscreen picture): no insets there.
  static UiScreen OfTarget(const Engine& engine, Vec2 target);

  // Points (CSS pixels, screen points) in canvas units.
  float PointsToCanvas(float points) const;
};

// The least size of a tap target on every screen, in points (CSS pixels on the web).
constexpr float kMinimumHitPoints = 44.0f;
// The least size of any text, in points.
constexpr float kMinimumTextPoints = 12.0f;

// Where a zone goes on one shape: a rectangle of the safe area given like a RectTransform's (anchors as
// fractions of the safe area, then offsets in canvas units), where the zone's frame is fitted whole, at most
// at `maxScale`, and aligned (0 = left/top, 1 = right/bottom).
struct ZoneRegion {
  Vec2 anchorMin{0, 0};
  Vec2 anchorMax{1, 1};
  Vec2 offsetMin{};  // added to the region's top-left corner
  Vec2 offsetMax{};  // added to its bottom-right corner
  Vec2 align{0.5f, 0.5f};
  float maxScale = 1;

  Rect Resolve(const Rect& safe) const;
};

struct ZoneFit {
  Rect frame{0, 0, 1080, 1920};  // the part of the design that must show, in design coordinates
  ZoneRegion tall{};
  ZoneRegion landscape{};
  // In landscape, lay the children out in a box of this size (fitted into the region) with their landscape
  // placements, instead of fitting the design's frame: for content that is arranged anew at the side.
  std::optional<Vec2> landscapeLayout;

  // The placement the zone's node resolves its own RectTransform in (its "parent"), on `screen`.
  UiPlacement Place(const UiScreen& screen) const;
  // A design rectangle as it lies on `screen`, in canvas units.
  Rect MapDesign(const Rect& designRect, const UiScreen& screen) const;
};

// A node placed by a zone instead of by its parent's rectangle.
class UiZone final : public ComponentOf<UiZone> {
 public:
  ZoneFit fit;
};

// The placement a UI element on `node` gets inside `parent` on `screen`: through its zone if it has one, its
// RectTransform's landscape settings on a landscape screen if it has them, then the usual anchor rules.
UiPlacement PlaceElement(const Node& node, const RectTransform& rect, const UiPlacement& parent,
                         const UiScreen& screen);

// A button's hit area: its drawn rectangle grown about its centre to at least kMinimumHitPoints on each side.
Rect MinimumHitArea(const Rect& drawn, const UiScreen& screen);

}  // namespace engine
