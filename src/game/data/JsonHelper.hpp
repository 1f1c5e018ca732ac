#pragma once
// The JSON value form: one record as a bare, compact JSON object (lists belong in the collection form).
#include <string>

#include "game/data/ISerializeHelper.hpp"

namespace Marrowen {

class JsonHelper final : public ISerializeHelper {
 public:
  JsonHelper() : ISerializeHelper(engine::PackedResources()) {}
  // resources must outlive the helper.
  explicit JsonHelper(const engine::Resources& resources) : ISerializeHelper(resources) {}

 protected:
  bool Save(const std::string& savePath, const std::string& saveName, const detail::ValueToStore& value) override;
  bool ResourcesLoad(const std::string& loadPath, detail::ValueToLoad& output) override;
  bool Load(const std::string& loadPath, const std::string& saveName, detail::ValueToLoad& output) override;
  void ReportNotStorable(const std::string& text) override;
};

}  // namespace Marrowen
