/*
 * Sorts the indices of the non-empty rectangles rather than the rectangles themselves, so the
 * caller's vector keeps its order. Widths are then tried by doubling: one pass of the shelf
 * routine only measures the height, and once that fits, a second pass with the same order and
 * width writes the positions.
 */
#include "ShelfPacker.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace fontbake {

namespace {

// The height the shelves reach at `width`, placing the rectangles when `place` is set.
int Shelve(std::vector<PackedRect>& rects, const std::vector<std::size_t>& order, int width, int gap, bool place) {
  int x = 0, y = 0, shelf = 0;
  for (std::size_t index : order) {
    PackedRect& rect = rects[index];
    // The first rectangle of a row never opens another shelf. x already includes the gap after the
    // previous rectangle.
    if (x > 0 && x + rect.width > width) {
      y += shelf + gap;
      x = 0;
      shelf = 0;
    }
    if (place) {
      rect.x = x;
      rect.y = y;
    }
    x += rect.width + gap;
    shelf = std::max(shelf, rect.height);
  }
  return y + shelf;
}

}  // namespace

AtlasSize PackShelves(std::vector<PackedRect>& rects, int gap, int maxSide) {
  std::vector<std::size_t> order;
  long long area = 0;
  int widest = 1;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    rects[i].x = rects[i].y = 0;
    if (rects[i].width <= 0 || rects[i].height <= 0) continue;
    order.push_back(i);
    area += static_cast<long long>(rects[i].width + gap) * (rects[i].height + gap);
    widest = std::max(widest, rects[i].width);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (rects[a].height != rects[b].height) return rects[a].height > rects[b].height;
    return rects[a].width > rects[b].width;
  });

  // Starts at the first power of two that holds the widest rectangle and whose square covers the
  // area: 40 and 5000 give 128, since 64 * 64 is only 4096.
  int width = 1;
  while (width < widest || static_cast<long long>(width) * width < area) width *= 2;
  for (; width <= maxSide; width *= 2) {
    const int height = Shelve(rects, order, width, gap, false);
    if (height <= width) {
      Shelve(rects, order, width, gap, true);
      return {width, std::max(height, 1)};
    }
  }
  throw std::length_error("the glyphs do not fit an atlas of " + std::to_string(maxSide) + " pixels");
}

}  // namespace fontbake
