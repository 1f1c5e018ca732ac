#pragma once
// The authored values of the carousel (CharacterScroller), with its one set of defaults, the ones that apply
// when the scene gives none: the settings reader fills the record from assets/game.json and the scene hands
// it to the component whole.
#include "engine/core/Vector.hpp"
#include "game/records/ScrollerStyle.hpp"

namespace Marrowen {

struct CharacterScrollerSettings {
  float minScale = 1;            // scale factor of characters away from the centre
  float maxScale = 1.5f;         // scale factor of the character at the centre
  float characterSpace = 3;      // distance between neighbours in the row (Line)
  float moveForwardAmount = 2;   // how far the centred character is brought forward in the row
  float swipeThresholdX = 5;     // pointer travel, in screen pixels, before a drag moves the carousel
  float rotateSpeed = 30;        // degrees per second the centred character turns
  float snapTime = 0.3f;         // seconds the snap takes (row) or its time scale (circle)
  float resetRotateSpeed = 180;  // degrees per second a character turns back to its resting rotation
  ScrollerStyle scrollerStyle = ScrollerStyle::Line;
  float characterScrollerRadius = 100;  // circle radius (Circle)
  float scrollSpeedFactor = 0.25f;      // drag speed factor
  engine::Vec3 originalScale{1, 1, 1};  // base scale of a character model
  engine::Vec3 originalRotation{};      // resting rotation of a character model, degrees
};

}  // namespace Marrowen
