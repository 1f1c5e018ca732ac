/*
 * Encodes bitmaps with stb_image_write, to a file or into memory. Both ways pass Writable first,
 * because the library gets a bare pointer and would read past the end of a short buffer.
 */
#include "engine/render/PngFile.hpp"

#include <stb_image_write.h>

namespace engine {

namespace {

bool Writable(const Bitmap& bitmap) {
  if (bitmap.Empty() || bitmap.format == PixelFormat::RGB565) return false;  // PNG has no such layout
  // The cast comes first so that the product is computed in size_t, not int.
  const std::size_t expected = static_cast<std::size_t>(bitmap.width) * bitmap.height * bitmap.BytesPerPixel();
  return bitmap.pixels.size() == expected;
}

// The library's write callback: context is the vector EncodePng passed, and each call adds its
// bytes at the end.
void Append(void* context, void* data, int size) {
  auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  bytes.insert(bytes.end(), begin, begin + size);
}

}  // namespace

bool WritePng(const Bitmap& bitmap, const std::string& path) {
  if (!Writable(bitmap)) return false;
  const int channels = bitmap.BytesPerPixel();
  return stbi_write_png(path.c_str(), bitmap.width, bitmap.height, channels, bitmap.pixels.data(),
                        bitmap.width * channels) != 0;
}

std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap) {
  std::vector<std::uint8_t> bytes;
  if (!Writable(bitmap)) return bytes;
  const int channels = bitmap.BytesPerPixel();
  if (stbi_write_png_to_func(&Append, &bytes, bitmap.width, bitmap.height, channels, bitmap.pixels.data(),
                             bitmap.width * channels) == 0) {
    // Drops whatever Append had collected, so a failed encoding also answers empty.
    bytes.clear();
  }
  return bytes;
}

}  // namespace engine
