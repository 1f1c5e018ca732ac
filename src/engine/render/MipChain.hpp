#pragma once
// The smaller levels of a smoothly filtered texture, made on the CPU when it is uploaded: each level halves
// the one above (rounding down, at least one pixel) and every pixel is the mean of the up to 2×2 pixels it
// covers, as a GPU's own mipmap generation makes them, without the cost some drivers put on that.
#include "engine/render/Bitmap.hpp"

namespace engine {

// The next level below `level` (which must not be 1×1).
Bitmap HalveBitmap(const Bitmap& level);

}  // namespace engine
