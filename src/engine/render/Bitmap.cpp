#include "engine/render/Bitmap.hpp"

namespace engine {

TextureId TextureRegistry::Set(const std::string& name, std::shared_ptr<const Bitmap> bitmap, bool smooth) {
  if (auto found = byName_.find(name); found != byName_.end()) {
    TextureEntry& entry = entries_[found->second - 1];
    entry.bitmap = std::move(bitmap);
    entry.paint = nullptr;
    entry.smooth = smooth;
    ++entry.version;
    return found->second;
  }
  entries_.push_back({name, std::move(bitmap), 1, smooth, nullptr});
  const auto id = static_cast<TextureId>(entries_.size());
  byName_.emplace(name, id);
  return id;
}

TextureId TextureRegistry::SetPainted(const std::string& name, BitmapPainter paint, bool smooth) {
  const TextureId id = Set(name, nullptr, smooth);
  entries_[id - 1].paint = std::move(paint);
  return id;
}

TextureId TextureRegistry::Find(std::string_view name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? kNoTexture : found->second;
}

const TextureEntry* TextureRegistry::Get(TextureId id) const {
  if (id == kNoTexture || id > entries_.size()) return nullptr;
  TextureEntry& entry = entries_[id - 1];
  if (entry.paint) {
    // Taken out first: a painter that throws is not tried again every frame.
    const BitmapPainter paint = std::move(entry.paint);
    entry.paint = nullptr;
    entry.bitmap = paint();
  }
  return &entry;
}

bool TextureRegistry::Painted(TextureId id) const {
  return id != kNoTexture && id <= entries_.size() && !entries_[id - 1].paint;
}

}  // namespace engine
