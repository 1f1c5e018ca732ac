// The exit summary prints what the store holds (read back), not what the run holds in memory.
#include <gtest/gtest.h>

#include "app/shared/RunReport.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace Marrowen {
namespace {

// A store whose file holds less than the run's memory, as after writes refused by a full disk.
class StoreBehindMemory final : public engine::PreferenceStore {
 public:
  bool HasKey(const std::string& key) const override { return memory_.HasKey(key); }
  int GetInt(const std::string& key, int defaultValue) const override { return memory_.GetInt(key, defaultValue); }
  void SetInt(const std::string& key, int value) override { memory_.SetInt(key, value); }
  std::string GetString(const std::string& key, const std::string& defaultValue) const override {
    return memory_.GetString(key, defaultValue);
  }
  void SetString(const std::string& key, const std::string& value) override { memory_.SetString(key, value); }
  void DeleteKey(const std::string& key) override { memory_.DeleteKey(key); }
  void Flush() override {}
  int StoredInt(const std::string& key, int defaultValue) const override { return file_.GetInt(key, defaultValue); }

  engine::MemoryPreferenceStore memory_;
  engine::MemoryPreferenceStore file_;
};

TEST(RunReport, TheSummaryShowsTheBestScoreAndCoinsAsTheStoreHoldsThem) {
  StoreBehindMemory store;
  store.memory_.SetInt("HIGHSCORE", 60);
  store.memory_.SetInt("ORBUL_COINS", 160);
  store.file_.SetInt("HIGHSCORE", 35);
  store.file_.SetInt("ORBUL_COINS", 100);
  const RunReport report;
  EXPECT_EQ("boards dealt 0, cleared 0, score 0, best 35, coins 100, games 0", report.Summary(store));
}

}  // namespace
}  // namespace Marrowen
