/*
 * Keeps named textures in a vector with a name-to-id map, their pixels either handed over ready or
 * made on demand by a stored painter. A non-null paint marks an entry as pending: Get runs that
 * painter on the calling thread, while PaintTogether runs several at once beforehand. Painters
 * must not add textures, since both hold on to entries while painting and a growing vector may
 * move them.
 */
#include "engine/render/Bitmap.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <future>

#include "engine/core/Background.hpp"

namespace engine {

TextureId TextureRegistry::Set(const std::string& name, std::shared_ptr<const Bitmap> bitmap, bool smooth) {
  if (auto found = byName_.find(name); found != byName_.end()) {
    TextureEntry& entry = entries_[found->second - 1];
    entry.bitmap = std::move(bitmap);
    // Drops a painter still pending, which would otherwise replace the new bitmap at the next Get.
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
  // Must follow Set, which clears paint.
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
  // Also true after a painter threw, when bitmap is null.
  return id != kNoTexture && id <= entries_.size() && !entries_[id - 1].paint;
}

void TextureRegistry::PaintTogether(std::span<const TextureId> ids, unsigned threads) const {
  std::vector<TextureEntry*> pending;
  for (const TextureId id : ids) {
    if (id == kNoTexture || id > entries_.size() || !entries_[id - 1].paint) continue;
    TextureEntry* entry = &entries_[id - 1];
    // A repeated id would have its painter moved out twice, and calling the empty second one
    // throws.
    if (std::find(pending.begin(), pending.end(), entry) == pending.end()) pending.push_back(entry);
  }
  if (pending.size() < 2 || threads < 2) return;  // Get paints it when asked
  const std::size_t count = pending.size();
  std::vector<BitmapPainter> painters;
  painters.reserve(count);
  for (TextureEntry* entry : pending) {
    painters.push_back(std::move(entry->paint));
    entry->paint = nullptr;  // as in Get: a painter that throws is not tried again
  }
  std::vector<std::shared_ptr<const Bitmap>> bitmaps(count);
  std::vector<std::exception_ptr> errors(count);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic counter gives each index to one thread, so the result slots need no lock.
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        bitmaps[i] = painters[i]();
      } catch (...) {
        errors[i] = std::current_exception();
      }
    }
  };
  std::vector<std::future<void>> helpers;
  // A helper without a thread of its own runs when waited for, after this thread has taken what was left.
  for (std::size_t t = 1; t < std::min<std::size_t>(threads, count); ++t) helpers.push_back(StartInBackground(work));
  work();
  for (std::future<void>& helper : helpers) helper.get();
  // Stored before any rethrow, so one failure does not lose the other pictures.
  for (std::size_t i = 0; i < count; ++i) pending[i]->bitmap = std::move(bitmaps[i]);
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

}  // namespace engine
