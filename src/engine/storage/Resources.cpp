/*
 * Names map to views; for added copies, the views point into strings held by a second map.
 */
#include "engine/storage/Resources.hpp"

namespace engine {

void Resources::Add(std::string name, std::string bytes) {
  // The name is copied as the key here because the next line moves it. Map elements stay in place,
  // so the view holds until this entry is replaced or removed.
  auto& stored = owned_[name] = std::move(bytes);
  entries_[std::move(name)] = stored;
}

void Resources::Remove(const std::string& name) {
  entries_.erase(name);
  owned_.erase(name);
}

std::optional<std::string_view> Resources::Load(const std::string& name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

Resources& PackedResources() {
  static Resources resources;
  return resources;
}

}  // namespace engine
