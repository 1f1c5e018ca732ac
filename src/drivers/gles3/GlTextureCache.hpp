#pragma once
// GPU copies of the registry's textures, made the first time a frame uses one and refreshed whenever its
// version (or its bitmap) changes.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "drivers/gles3/FramePlan.hpp"
#include "engine/render/Bitmap.hpp"

namespace engine::gles3 {

// A texture on the GPU: its GL name, format and whether some pixel is not opaque.
using GlTexture = PlanTexture;

class GlTextureCache final : public TextureSource {
 public:
  GlTextureCache();
  ~GlTextureCache() override;
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GPU texture of an id, uploading it when needed; null for kNoTexture, unknown ids and bitmaps that
  // cannot be uploaded (logged once per version). The pointer stays valid for the cache's life.
  const GlTexture* Resolve(const TextureRegistry* registry, TextureId id) override;
  // White colour and single-channel textures, bound where a program samples nothing. They are sampled as the
  // pictures are (see GlTextureCache.cpp), so they cost a software driver no pipeline of their own.
  GLuint White() const { return white_; }
  GLuint WhiteCoverage() const { return whiteCoverage_; }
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
  GLuint whiteCoverage_ = 0;
  int uploads_ = 0;
};

}  // namespace engine::gles3
