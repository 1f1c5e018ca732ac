#pragma once
// GPU copies of the registry's textures, made the first time a frame uses one and refreshed whenever its
// version (or its bitmap) changes.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Bitmap.hpp"

namespace engine::gles3 {

struct GlTexture {
  GLuint id = 0;
  PixelFormat format = PixelFormat::RGBA8;
  bool hasAlpha = false;  // some pixel is not fully opaque (always for R8, used as coverage)
};

class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GPU texture of an id, uploading it when needed; null for kNoTexture, unknown ids and bitmaps that
  // cannot be uploaded (logged once per version). The pointer stays valid for the cache's life.
  const GlTexture* Resolve(const TextureRegistry* registry, TextureId id);
  // A 1×1 white texture, bound where a program samples nothing.
  GLuint White() const { return white_; }
  int Uploads() const { return uploads_; }  // how many uploads so far

 private:
  struct Slot {
    GlTexture texture;
    const TextureRegistry* registry = nullptr;
    std::weak_ptr<const Bitmap> source;
    std::uint32_t version = 0;
    bool smooth = true;
    bool failed = false;
  };
  bool Upload(Slot& slot, const TextureEntry& entry, TextureId id);

  std::vector<std::unique_ptr<Slot>> slots_;  // by id - 1; a slot stays put, so pointers to it stay valid
  GLuint white_ = 0;
  int uploads_ = 0;
};

}  // namespace engine::gles3
