#pragma once
// The game's zones on screens of every shape (see engine/ui/ScreenZones.hpp). Portrait 9:16 is the design;
// on taller screens the HUD keeps to the top safe edge, the thumb zone (gift, menu, the big button) and the
// banner to the bottom one, and the board and the cards between them stay centred in what is left; in
// landscape the board fills the height in the middle (over the banner), the HUD stands in the left column and
// the buttons in the right one.
//
// Design coordinates (reference pixels of the 1080 × 1920 portrait canvas): the HUD takes 0–320, the middle
// 320–1160, the thumb zone 1160–1770 and the banner 1770–1920. In landscape (1920 × 1080 or wider) the middle
// column is 1080 wide and each side column has what is left, laid out in a box of kSideColumn.
#include "engine/ui/ScreenZones.hpp"

namespace Marrowen::ScreenShapes {

inline constexpr float kHudBottom = 320;
inline constexpr float kThumbTop = 1160;
inline constexpr float kBannerTop = 1770;
inline constexpr float kMiddleColumn = 1080;           // landscape: the board's column
inline constexpr engine::Vec2 kSideColumn{640, 1080};  // landscape: the box each side column is laid out in
inline constexpr float kSideMargin = 24;               // landscape: between a side column and the screen's edge

// The left or right column of a landscape screen.
inline engine::ZoneRegion SideColumn(bool left, engine::Vec2 align = {0.5f, 0.0f}) {
  engine::ZoneRegion region;
  region.anchorMin = {left ? 0.0f : 0.5f, 0};
  region.anchorMax = {left ? 0.5f : 1.0f, 1};
  region.offsetMin = {left ? kSideMargin : kMiddleColumn * 0.5f, 0};
  region.offsetMax = {left ? -kMiddleColumn * 0.5f : -kSideMargin, 0};
  region.align = align;
  return region;
}

// The middle column of a landscape screen, `maxScale` the most its frame may grow; `bottom` kept free.
inline engine::ZoneRegion MiddleColumn(float maxScale = 1, float bottom = 0) {
  engine::ZoneRegion region;
  region.anchorMin = {0.5f, 0};
  region.anchorMax = {0.5f, 1};
  region.offsetMin = {-kMiddleColumn * 0.5f, 0};
  region.offsetMax = {kMiddleColumn * 0.5f, -bottom};
  region.maxScale = maxScale;
  return region;
}

// The whole safe area, the frame centred.
inline engine::ZoneRegion Centred() { return {}; }

// The HUD: best score, coins, the score, the badge, the time bar.
inline engine::ZoneFit Hud() {
  engine::ZoneFit fit;
  fit.frame = {0, 0, 1080, kHudBottom};
  fit.tall.align = {0.5f, 0};
  fit.landscape = SideColumn(true);
  fit.landscapeLayout = kSideColumn;
  return fit;
}

// The middle of the screen between the HUD and the thumb zone: the title, the game-over card.
inline engine::ZoneFit Middle() {
  engine::ZoneFit fit;
  fit.frame = {0, kHudBottom, 1080, kThumbTop - kHudBottom};
  fit.tall.offsetMin = {0, kHudBottom};
  fit.tall.offsetMax = {0, -(1920 - kThumbTop)};
  fit.landscape = MiddleColumn();
  return fit;
}

// The area the camera keeps for the board (a design rectangle) on each shape: centred between the HUD and
// the thumb zone's lower part on tall screens, filling the height of the middle column in landscape.
inline engine::ZoneFit Board(const engine::Rect& designArea) {
  engine::ZoneFit fit;
  fit.frame = designArea;
  fit.tall.offsetMin = {0, designArea.y};
  fit.tall.offsetMax = {0, -(1920 - designArea.y - designArea.height)};
  fit.tall.maxScale = 1;
  fit.landscape = MiddleColumn(1.2f, 1920 - kBannerTop);
  return fit;
}

// The thumb zone: the gift, the menu row, the big buttons.
inline engine::ZoneFit Thumb() {
  engine::ZoneFit fit;
  fit.frame = {0, kThumbTop, 1080, 1920 - kThumbTop};
  fit.tall.align = {0.5f, 1};
  fit.landscape = SideColumn(false, {0.5f, 1});
  fit.landscapeLayout = kSideColumn;
  return fit;
}

// The banner's strip at the bottom: under the thumb zone, or under the board in the middle column in
// landscape (at full size there: its small print stays readable).
inline engine::ZoneFit Banner() {
  engine::ZoneFit fit;
  fit.frame = {0, kBannerTop, 1080, 1920 - kBannerTop};
  fit.tall.align = {0.5f, 1};
  fit.landscape = MiddleColumn();
  fit.landscape.align = {0.5f, 1};
  return fit;
}

// A card over a dimmed backdrop (a panel): centred in the safe area, shrunk to fit a short screen. In landscape
// it keeps above the banner's strip (the banner is drawn over everything, as a platform's ad view is), so none
// of its buttons lies under the banner.
inline engine::ZoneFit Card(const engine::Rect& designRect) {
  engine::ZoneFit fit;
  fit.frame = designRect;
  fit.tall = Centred();
  fit.landscape = Centred();
  fit.landscape.offsetMin = {0, 32};
  fit.landscape.offsetMax = {0, -(1920 - kBannerTop) - 16};
  return fit;
}

// A card arranged anew in landscape: placed as Card(), but its parts take their landscape placements in a box
// of `box` (at most kLandscapeCardHeight tall, so that it keeps its full size above the banner's strip).
inline constexpr float kLandscapeCardHeight = 880;
inline engine::ZoneFit LandscapeCard(const engine::Rect& designRect, engine::Vec2 box) {
  engine::ZoneFit fit = Card(designRect);
  fit.landscapeLayout = box;
  return fit;
}

// A part of a panel that covers the whole screen (the skins): as the design in portrait and on tall screens; in
// landscape placed by its landscape placement in a box of the whole landscape canvas (1920 × 1080, the board's
// middle column in its middle and the banner's strip at that column's bottom), fitted into the safe area.
inline constexpr engine::Vec2 kLandscapeScreen{1920, 1080};
inline constexpr engine::Rect kLandscapeBanner{(1920 - kMiddleColumn) * 0.5f, 1080 - (1920 - kBannerTop), kMiddleColumn,
                                               1920 - kBannerTop};
inline engine::ZoneFit ScreenPart(const engine::Rect& designFrame) {
  engine::ZoneFit fit;
  fit.frame = designFrame;
  fit.tall = Centred();
  fit.landscape = Centred();
  fit.landscapeLayout = kLandscapeScreen;
  return fit;
}

}  // namespace Marrowen::ScreenShapes
