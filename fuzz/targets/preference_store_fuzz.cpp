// The SQLite preference store opened over a file of any bytes: it opens (setting a bad file aside or keeping
// values in memory), reads and writes a few values, reads its own writes back, flushes and closes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "FuzzSupport.hpp"
#include "platform/sqlite/SqlitePreferenceStore.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = fuzz_support::ScratchFolder() / "store";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);  // the last input's file, journals and set-aside copies
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / platform::sqlite::SqlitePreferenceStore::FileName;
  fuzz_support::WriteBytes(path, fuzz_support::AsText(data, size));
  {
    auto store = platform::sqlite::SqlitePreferenceStore::Open(path);
    if (!store) std::abort();
    store->CheckIntegrity();
    store->GetInt("HIGHSCORE", -1);
    store->GetString("ORBUL_NEXT_DAILY_REWARD_TIME", "none");
    store->HasKey("ORBUL_COINS");
    store->SetInt("ORBUL_COINS", 42);
    store->SetString("ORBUL_NEXT_DAILY_REWARD_TIME", "638396784000000000");
    // A value set during the run reads back, whether the store is on disk or fell back to memory.
    if (store->GetInt("ORBUL_COINS", -1) != 42 ||
        store->GetString("ORBUL_NEXT_DAILY_REWARD_TIME", "") != "638396784000000000")
      std::abort();
    store->DeleteKey("HIGHSCORE");
    if (store->HasKey("HIGHSCORE")) std::abort();
    store->Flush();
  }
  return 0;
}
