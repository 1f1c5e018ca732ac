/*
 * Keeps named bytes in three maps under one mutex: the views handed out, the strings some of them
 * point into, and makers not yet run. Registering a name drops its earlier forms, so the latest
 * registration wins. Loading turns a maker into owned bytes on first use.
 */
#include "engine/storage/Resources.hpp"

namespace engine {

void Resources::AddStatic(std::string name, std::string_view bytes) {
  const std::lock_guard lock(mutex_);
  owned_.erase(name);
  toMake_.erase(name);
  entries_[std::move(name)] = bytes;
}

void Resources::Add(std::string name, std::string bytes) {
  const std::lock_guard lock(mutex_);
  toMake_.erase(name);
  // The map's strings stay put as it grows, so the view holds until this name is registered again
  // or removed.
  auto& stored = owned_[name] = std::move(bytes);
  entries_[std::move(name)] = stored;
}

void Resources::AddMade(std::string name, std::function<std::string()> make) {
  const std::lock_guard lock(mutex_);
  entries_.erase(name);
  owned_.erase(name);
  toMake_[std::move(name)] = std::move(make);
}

void Resources::Remove(const std::string& name) {
  const std::lock_guard lock(mutex_);
  entries_.erase(name);
  owned_.erase(name);
  toMake_.erase(name);
}

std::optional<std::string_view> Resources::Load(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  auto made = toMake_.find(name);
  if (made == toMake_.end()) return std::nullopt;
  // Taken out first: a maker that throws is not run again, and the resource is then absent.
  const std::function<std::string()> make = std::move(made->second);
  toMake_.erase(made);
  // The maker runs with the mutex held, so it must not call back into this object.
  auto& stored = owned_[name] = make();
  return entries_[name] = stored;
}

bool Resources::Has(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  return entries_.count(name) != 0 || toMake_.count(name) != 0;
}

Resources& PackedResources() {
  static Resources resources;
  return resources;
}

}  // namespace engine
