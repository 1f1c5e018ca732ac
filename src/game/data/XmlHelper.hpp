#pragma once
// The XML form: for a list of patterns, the root ArrayOfGrid with one empty Grid element per pattern.
// The file is opened before anything is written or read; a failure to open it is not caught here and
// reaches the caller as engine::FileError.
#include <string>

#include "game/data/ISerializeHelper.hpp"

namespace Marrowen {

class XmlHelper final : public ISerializeHelper {
 public:
  XmlHelper() : ISerializeHelper(engine::PackedResources()) {}
  // resources must outlive the helper.
  explicit XmlHelper(const engine::Resources& resources) : ISerializeHelper(resources) {}

 protected:
  bool Save(const std::string& savePath, const std::string& fileName, const detail::ValueToStore& value) override;
  bool ResourcesLoad(const std::string& loadPath, detail::ValueToLoad& output) override;
  bool Load(const std::string& loadPath, const std::string& fileName, detail::ValueToLoad& output) override;
  void ReportNotStorable(const std::string& text) override;
};

}  // namespace Marrowen
