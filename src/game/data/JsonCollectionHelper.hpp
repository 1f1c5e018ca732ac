#pragma once
// The JSON collection form: the value wrapped in an object whose only member is "datas", written compact.
// This is the stored form of the pattern lists.
#include <string>
#include <utility>

#include "game/data/ISerializeHelper.hpp"

namespace Marrowen {

class JsonCollectionHelper final : public ISerializeHelper {
 public:
  // The wrapper written around the value.
  template <typename T>
  struct DataHolder {
    T datas;
    explicit DataHolder(T value) : datas(std::move(value)) {}
    bool operator==(const DataHolder&) const = default;
  };

  JsonCollectionHelper() : ISerializeHelper(engine::PackedResources()) {}
  // resources must outlive the helper.
  explicit JsonCollectionHelper(const engine::Resources& resources) : ISerializeHelper(resources) {}

 protected:
  bool Save(const std::string& savePath, const std::string& saveName, const detail::ValueToStore& value) override;
  bool ResourcesLoad(const std::string& loadPath, detail::ValueToLoad& output) override;
  bool Load(const std::string& loadPath, const std::string& saveName, detail::ValueToLoad& output) override;
  void ReportNotStorable(const std::string& text) override;
};

// A holder is storable when what it holds is; it has no XML form.
template <typename T>
struct StoredForm<JsonCollectionHelper::DataHolder<T>> {
  using Holder = JsonCollectionHelper::DataHolder<T>;
  static constexpr bool storable = IsStorable<T>;
  static constexpr bool hasXml = false;
  static std::string TypeName() { return "DataHolder<" + StoredForm<T>::TypeName() + ">"; }
  static std::string Text(const Holder&) { return TypeName(); }
  static nlohmann::json ToJson(const Holder& value) {
    return nlohmann::json{{"datas", StoredForm<T>::ToJson(value.datas)}};
  }
  static Holder FromJson(const nlohmann::json& json) {
    return Holder(StoredForm<T>::FromJson(detail::JsonMember(json, "datas")));
  }
};

}  // namespace Marrowen
