#pragma once
// Saves a value to a file, loads it back from a file, or loads it from a packed resource, in one stored form
// per helper. Every operation answers with a boolean and reports through the log; a failed load leaves the
// output absent. Only storable types (StoredForm.hpp) can be saved or loaded.
#include <optional>
#include <string>

#include "engine/storage/Resources.hpp"
#include "game/data/StoredValue.hpp"

namespace Marrowen {

class ISerializeHelper {
 public:
  virtual ~ISerializeHelper() = default;

  template <typename T>
  bool TrySave(const std::string& savePath, const std::string& saveName, const T& param) {
    if constexpr (IsStorable<T>) {
      return Save(savePath, saveName, detail::StoredValueOf<T>(param));
    } else {
      ReportNotStorable(detail::TextOfUnstorable(param));
      return false;
    }
  }

  template <typename T>
  bool TryResourcesLoad(const std::string& loadPath, std::optional<T>& param) {
    static_assert(IsStorable<T>, "only a storable type can be loaded");
    detail::LoadedValueOf<T> output(param);
    return ResourcesLoad(loadPath, output);
  }

  template <typename T>
  bool TryLoad(const std::string& loadPath, const std::string& saveName, std::optional<T>& param) {
    static_assert(IsStorable<T>, "only a storable type can be loaded");
    detail::LoadedValueOf<T> output(param);
    return Load(loadPath, saveName, output);
  }

 protected:
  // Packed resources by default; tests hand in their own.
  explicit ISerializeHelper(const engine::Resources& resources) : resources_(resources) {}
  const engine::Resources& ResourceStore() const { return resources_; }

  virtual bool Save(const std::string& savePath, const std::string& saveName, const detail::ValueToStore& value) = 0;
  virtual bool ResourcesLoad(const std::string& loadPath, detail::ValueToLoad& output) = 0;
  virtual bool Load(const std::string& loadPath, const std::string& saveName, detail::ValueToLoad& output) = 0;
  virtual void ReportNotStorable(const std::string& text) = 0;

 private:
  const engine::Resources& resources_;
};

}  // namespace Marrowen
