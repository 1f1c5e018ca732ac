/*
 * Turns a registry id into a GPU texture by way of a slot that remembers what was last uploaded
 * for it. Resolve compares that record with the registry's entry and calls Upload only on a
 * difference, and a failed upload is remembered too. Creating, resolving and destroying all make
 * GL calls, so the context must be current. An upload leaves its texture bound on the active unit,
 * so callers should bind what they draw with afterwards.
 */
#include "drivers/gles3/GlTextureCache.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/MipChain.hpp"

namespace engine::gles3 {

namespace {

// A white 2x2 picture with its 1x1 level, sampled like the pictures (clamped, trilinear): where a program
// samples nothing, software drivers then reuse the pipeline they built for the pictures instead of building
// one for a texture of another shape (a single level, nearest filtering, another format).
GLuint MakeStandIn(bool single) {
  // Sixteen bytes cover the largest use, 2x2 pixels of four bytes; the single-channel and 1x1
  // levels read only the first few.
  const std::uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLenum internal = single ? GL_R8 : GL_RGBA8;
  const GLenum format = single ? GL_RED : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, internal, 2, 2, 0, format, GL_UNSIGNED_BYTE, white);
  glTexImage2D(GL_TEXTURE_2D, 1, internal, 1, 1, 0, format, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return id;
}

}  // namespace

GlTextureCache::GlTextureCache() : white_(MakeStandIn(false)), whiteCoverage_(MakeStandIn(true)) {}

GlTextureCache::~GlTextureCache() {
  // Ids that were never resolved leave null slots, and a slot whose uploads all failed may have no
  // GL name.
  for (const auto& slot : slots_) {
    if (slot && slot->texture.id != 0) glDeleteTextures(1, &slot->texture.id);
  }
  if (white_ != 0) glDeleteTextures(1, &white_);
  if (whiteCoverage_ != 0) glDeleteTextures(1, &whiteCoverage_);
}

const GlTexture* GlTextureCache::Resolve(const TextureRegistry* registry, TextureId id) {
  if (registry == nullptr || id == kNoTexture) return nullptr;
  const TextureEntry* entry = registry->Get(id);
  if (entry == nullptr || !entry->bitmap) return nullptr;
  // Ids start at 1, so id 3 needs a size of 3 and uses index 2. Growing moves only the
  // unique_ptrs, so textures handed out earlier keep their address.
  if (slots_.size() < id) slots_.resize(id);
  if (!slots_[id - 1]) slots_[id - 1] = std::make_unique<Slot>();
  Slot& slot = *slots_[id - 1];
  // The weak pointer keeps no bitmap alive, and once its bitmap is gone it locks to null, so a new
  // bitmap at the same address is not mistaken for the old one.
  const bool same = slot.registry == registry && slot.version == entry->version && slot.smooth == entry->smooth &&
                    slot.source.lock() == entry->bitmap;
  if (!same) {
    // Recorded before the upload, whatever its outcome, so a bad bitmap is not tried and logged
    // again each frame.
    slot.registry = registry;
    slot.version = entry->version;
    slot.smooth = entry->smooth;
    slot.source = entry->bitmap;
    slot.failed = !Upload(slot, *entry, id);
  }
  return slot.failed ? nullptr : &slot.texture;
}

bool GlTextureCache::Upload(Slot& slot, const TextureEntry& entry, TextureId id) {
  const Bitmap& bitmap = *entry.bitmap;
  // Widened before multiplying, so that large sizes do not overflow int.
  const std::size_t expected = static_cast<std::size_t>(bitmap.width) * bitmap.height * bitmap.BytesPerPixel();
  if (bitmap.Empty() || bitmap.pixels.size() != expected || bitmap.format == PixelFormat::RGB565) {
    Log::Error("Render: texture '{0}' (id {1}) has {2} bytes for {3}x{4} pixels and is not drawn", entry.name, id,
               bitmap.pixels.size(), bitmap.width, bitmap.height);
    return false;
  }
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (bitmap.width > maxSize || bitmap.height > maxSize) {
    Log::Error("Render: texture '{0}' is {1}x{2} pixels, more than the GPU's {3}", entry.name, bitmap.width,
               bitmap.height, maxSize);
    return false;
  }
  GlTexture& texture = slot.texture;
  // A refresh reuses the GL name, so copies of the id held elsewhere stay valid.
  if (texture.id == 0) glGenTextures(1, &texture.id);
  texture.format = bitmap.format;
  texture.hasAlpha = bitmap.format == PixelFormat::R8;
  if (bitmap.format == PixelFormat::RGBA8) {
    for (std::size_t i = 3; i < bitmap.pixels.size(); i += 4) {
      if (bitmap.pixels[i] != 255) {
        texture.hasAlpha = true;
        break;
      }
    }
  }
  glBindTexture(GL_TEXTURE_2D, texture.id);
  // Rows are tightly packed: an R8 row 5 pixels wide is 5 bytes, where GL's default alignment of 4
  // would step 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows go up top first, so v = 0 is the bitmap's top row.
  const bool single = bitmap.format == PixelFormat::R8;
  glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, bitmap.width, bitmap.height, 0, single ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, bitmap.pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (entry.smooth) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The chain is made here rather than by glGenerateMipmap, which software drivers run slowly (a first
    // call of each format costs them a pipeline of its own).
    Bitmap level;
    const Bitmap* above = &bitmap;
    // Runs until both sides are 1, since a mipmapped filter needs the complete chain to sample
    // properly. A 1x1 bitmap skips the loop.
    for (GLint index = 1; above->width > 1 || above->height > 1; ++index) {
      level = HalveBitmap(*above);
      glTexImage2D(GL_TEXTURE_2D, index, single ? GL_R8 : GL_RGBA8, level.width, level.height, 0,
                   single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, level.pixels.data());
      above = &level;
    }
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  ++uploads_;
  return true;
}

}  // namespace engine::gles3
