/*
 * Checks a bitmap's size against its pixel buffer, then has stb_image_write encode it.
 */
#include "engine/render/PngFile.hpp"

#include <stb_image_write.h>

namespace engine {

bool WritePng(const Bitmap& bitmap, const std::string& path) {
  if (bitmap.Empty()) return false;
  const int channels = bitmap.BytesPerPixel();
  const std::size_t expected = static_cast<std::size_t>(bitmap.width) * bitmap.height * channels;
  // A 2 x 2 RGBA8 bitmap needs exactly 16 bytes; a shorter buffer would be read past its end.
  if (bitmap.pixels.size() != expected) return false;
  return stbi_write_png(path.c_str(), bitmap.width, bitmap.height, channels, bitmap.pixels.data(),
                        bitmap.width * channels) != 0;
}

}  // namespace engine
