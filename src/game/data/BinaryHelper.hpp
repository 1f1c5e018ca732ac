#pragma once
// The binary form: the value's object graph with its field names (layout in BinaryForm.hpp).
// A failure to open the file, and any failure to read a file's content, reach the caller as exceptions
// (the read failure after its log line).
#include <string>

#include "game/data/ISerializeHelper.hpp"

namespace Marrowen {

class BinaryHelper final : public ISerializeHelper {
 public:
  BinaryHelper() : ISerializeHelper(engine::PackedResources()) {}
  // resources must outlive the helper.
  explicit BinaryHelper(const engine::Resources& resources) : ISerializeHelper(resources) {}

 protected:
  bool Save(const std::string& savePath, const std::string& saveName, const detail::ValueToStore& value) override;
  bool ResourcesLoad(const std::string& loadPath, detail::ValueToLoad& output) override;
  bool Load(const std::string& loadPath, const std::string& saveName, detail::ValueToLoad& output) override;
  void ReportNotStorable(const std::string& text) override;
};

}  // namespace Marrowen
