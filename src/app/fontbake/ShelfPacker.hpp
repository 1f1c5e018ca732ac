#pragma once
// Packs rectangles into one atlas of a power-of-two width: tallest first, left to right on shelves, a new
// shelf when a row is full; the narrowest width whose shelves are no taller than it is wide wins.
#include <vector>

namespace fontbake {

struct PackedRect {
  int width = 0, height = 0;  // in
  int x = 0, y = 0;           // out (empty rectangles stay at 0, 0)
};

struct AtlasSize {
  int width = 0, height = 0;
};

// Places every rectangle with `gap` pixels between neighbours; throws std::length_error when they do not
// fit an atlas of maxSide pixels.
AtlasSize PackShelves(std::vector<PackedRect>& rects, int gap, int maxSide = 8192);

}  // namespace fontbake
