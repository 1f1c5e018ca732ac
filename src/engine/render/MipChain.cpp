/*
 * Averages blocks of neighbouring pixels, channel by channel, into a bitmap of the same format at
 * half the size.
 */
#include "engine/render/MipChain.hpp"

#include <algorithm>

namespace engine {

Bitmap HalveBitmap(const Bitmap& level) {
  Bitmap half;
  half.format = level.format;
  // A width of 5 gives 2, whose pixels read columns 0 to 3, so an odd side's last column is left
  // out.
  half.width = std::max(1, level.width / 2);
  half.height = std::max(1, level.height / 2);
  const int channels = level.BytesPerPixel();
  half.pixels.resize(static_cast<std::size_t>(half.width) * half.height * channels);
  // A side of one pixel stays one: its two source rows or columns are the same one.
  const int stepX = level.width > 1 ? 1 : 0;
  const int stepY = level.height > 1 ? 1 : 0;
  std::uint8_t* out = half.pixels.data();
  for (int y = 0; y < half.height; ++y) {
    const std::uint8_t* row0 = level.At(0, 2 * y);
    const std::uint8_t* row1 = level.At(0, 2 * y + stepY);
    for (int x = 0; x < half.width; ++x) {
      const int a = 2 * x * channels;
      const int b = (2 * x + stepX) * channels;
      // Adding 2 before dividing by 4 rounds to nearest: 0, 0, 1, 1 gives 1, not 0.
      for (int c = 0; c < channels; ++c) {
        *out++ = static_cast<std::uint8_t>((row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c] + 2) / 4);
      }
    }
  }
  return half;
}

}  // namespace engine
