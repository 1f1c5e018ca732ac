#pragma once
// The player's progress in the browser's local storage, under keys "orbul:<key>" whose values carry their
// type ("i:42", "s:text"). Everything is read once when the store opens and kept in memory; each write goes
// to local storage at once (it is synchronous), so Flush has nothing left to do. A write the browser refuses
// (storage full, private mode, storage switched off) is one warning and the game goes on with the value in
// memory; the next refusal after a success warns again.
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/storage/PreferenceStore.hpp"

namespace platform::web {

class WebPreferenceStore final : public engine::PreferenceStore {
 public:
  // Reads what the page's storage holds (nothing when storage cannot be read).
  static std::unique_ptr<WebPreferenceStore> Open();

  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void Flush() override {}

 private:
  WebPreferenceStore() = default;
  void Write(const std::string& key, const std::string& stored);
  void Report(bool written);

  std::map<std::string, std::variant<int, std::string>> values_;
  bool lastWriteFailed_ = false;
};

}  // namespace platform::web
