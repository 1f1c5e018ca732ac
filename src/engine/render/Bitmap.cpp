/*
 * Stores textures in a vector that only grows, with a map from name to id, so replacing a bitmap
 * leaves its id unchanged.
 */
#include "engine/render/Bitmap.hpp"

namespace engine {

TextureId TextureRegistry::Set(const std::string& name, std::shared_ptr<const Bitmap> bitmap, bool smooth) {
  if (auto found = byName_.find(name); found != byName_.end()) {
    TextureEntry& entry = entries_[found->second - 1];
    entry.bitmap = std::move(bitmap);
    entry.smooth = smooth;
    ++entry.version;
    return found->second;
  }
  entries_.push_back({name, std::move(bitmap), 1, smooth});
  // Taken after the push, so the first entry gets id 1 and 0 stays free for kNoTexture.
  const auto id = static_cast<TextureId>(entries_.size());
  byName_.emplace(name, id);
  return id;
}

TextureId TextureRegistry::Find(std::string_view name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? kNoTexture : found->second;
}

const TextureEntry* TextureRegistry::Get(TextureId id) const {
  if (id == kNoTexture || id > entries_.size()) return nullptr;
  // Points into the vector, so adding a new name with Set may invalidate it.
  return &entries_[id - 1];
}

}  // namespace engine
