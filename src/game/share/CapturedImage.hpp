#pragma once
// A picture the UI can show: opaque pixels (RGBA8 with full alpha, top row first) registered in the engine's
// textures under a fixed name, so an Image whose sprite is that name draws it. Refilling it keeps the same
// object (and the same pixel buffer object) and raises the texture's version, so the GPU copy follows.
#include <memory>
#include <string>

#include "engine/render/Bitmap.hpp"

namespace Marrowen {

class CapturedImage {
 public:
  explicit CapturedImage(std::string textureName);

  const std::string& TextureName() const { return textureName_; }
  int Width() const { return pixels_->width; }
  int Height() const { return pixels_->height; }
  const engine::Bitmap& Pixels() const { return *pixels_; }

  // Takes the whole of `source` (RGBA8) from (0, 0), resized to it and made opaque, and registers the
  // result in `textures`. A source in another pixel format is refused (false, nothing changed).
  bool CopyFrom(const engine::Bitmap& source, engine::TextureRegistry& textures);

 private:
  std::string textureName_;
  std::shared_ptr<engine::Bitmap> pixels_ = std::make_shared<engine::Bitmap>();
};

}  // namespace Marrowen
