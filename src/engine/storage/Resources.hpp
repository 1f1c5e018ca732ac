#pragma once
// Resources packed with the application, loaded by name as text or bytes.
// Packed data registers itself here at start-up; tests may add their own entries.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  // Registers data that lives for the whole program (e.g. embedded in the binary).
  void AddStatic(std::string name, std::string_view bytes);
  // Registers a copy of the data.
  void Add(std::string name, std::string bytes);
  // Registers data that `make` writes when the resource is first loaded (unpacked from a smaller form, say),
  // kept from then on: a program that never loads it never pays for it. `make` runs at most once.
  void AddMade(std::string name, std::function<std::string()> make);
  void Remove(const std::string& name);

  // The bytes of the named resource, or nothing when there is no such resource. Safe from several threads.
  std::optional<std::string_view> Load(const std::string& name) const;
  bool Has(const std::string& name) const;

 private:
  mutable std::mutex mutex_;  // guards the entries while made ones are written
  mutable std::map<std::string, std::string_view> entries_;
  mutable std::map<std::string, std::string> owned_;
  mutable std::map<std::string, std::function<std::string()>> toMake_;
};

// Resources built into the program register into this list before main runs.
Resources& PackedResources();

}  // namespace engine
