#pragma once
// The persistent key-value store of the player's progress: integers and strings by key.
// Writes may be buffered by a back end until Flush(); Flush() makes every write so far durable.
#include <map>
#include <string>
#include <variant>

namespace engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void Flush() = 0;

  // The integer the durable store holds under `key`, read back from it afresh (not from what this run
  // holds in memory); a store without a durable side answers what it holds.
  virtual int StoredInt(const std::string& key, int defaultValue = 0) const { return GetInt(key, defaultValue); }
  // Why this run's values are not all kept (writes failed, the store keeps to memory, another copy owns
  // the data folder); empty while every write so far has been kept.
  virtual std::string UnsavedReason() const { return ""; }
};

// Keeps everything in memory: the headless platform's store, and the tests'.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  void SetInt(const std::string& key, int value) override { values_[key] = value; }
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void Flush() override { ++flushCount_; }

  int FlushCount() const { return flushCount_; }

 private:
  std::map<std::string, std::variant<int, std::string>> values_;
  int flushCount_ = 0;
};

}  // namespace engine
