#pragma once
// Resources packed with the application, loaded by name as text or bytes.
// Packed data registers itself here at start-up; tests may add their own entries.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  // Registers data that lives for the whole program (e.g. embedded in the binary).
  void AddStatic(std::string name, std::string_view bytes) { entries_[std::move(name)] = bytes; }
  // Registers a copy of the data.
  void Add(std::string name, std::string bytes);
  void Remove(const std::string& name);

  // The bytes of the named resource, or nothing when there is no such resource.
  std::optional<std::string_view> Load(const std::string& name) const;
  bool Has(const std::string& name) const { return entries_.count(name) != 0; }

 private:
  std::map<std::string, std::string_view> entries_;
  std::map<std::string, std::string> owned_;
};

// Resources built into the program register into this list before main runs.
Resources& PackedResources();

}  // namespace engine
