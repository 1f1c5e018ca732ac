/*
 * Copies a rendered bitmap into one pixel buffer kept for the object's whole life, then registers
 * that buffer as a texture under the name given at construction.
 */
#include "game/share/CapturedImage.hpp"

#include <cstddef>

namespace Marrowen {

CapturedImage::CapturedImage(std::string textureName) : textureName_(std::move(textureName)) {}

bool CapturedImage::CopyFrom(const engine::Bitmap& source, engine::TextureRegistry& textures) {
  const std::size_t size = static_cast<std::size_t>(source.width > 0 ? source.width : 0) *
                           static_cast<std::size_t>(source.height > 0 ? source.height : 0) * 4;
  // Checked before anything is written, so a refusal leaves the earlier picture intact. A 4 x 2
  // source must hold exactly 32 bytes.
  if (source.format != engine::PixelFormat::RGBA8 || source.Empty() || source.pixels.size() != size) return false;
  engine::Bitmap& pixels = *pixels_;
  pixels.width = source.width;
  pixels.height = source.height;
  pixels.format = engine::PixelFormat::RGBA8;
  pixels.pixels.assign(source.pixels.begin(), source.pixels.end());
  for (std::size_t alpha = 3; alpha < pixels.pixels.size(); alpha += 4) pixels.pixels[alpha] = 255;
  textures.Set(textureName_, pixels_);
  return true;
}

}  // namespace Marrowen
