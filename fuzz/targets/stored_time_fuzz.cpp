// The stored reward-time text read back from the preference store, in zones at both ends of the offsets,
// and whatever it reads as stored again and read once more.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.hpp"
#include "engine/core/Clock.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/progress/Utilities.hpp"

namespace {

constexpr const char* kKey = "ORBUL_NEXT_DAILY_REWARD_TIME";

void ReadInZone(const std::string& text, std::chrono::hours offset) {
  engine::Clock clock;
  clock.SetZone(std::make_shared<engine::FixedOffsetTimeZone>(offset));
  engine::MemoryPreferenceStore store;
  store.SetString(kKey, text);
  const engine::DateTime fallback(0, engine::DateTimeKind::Utc);
  const engine::DateTime time = Marrowen::Utilities::GetTime(store, clock, kKey, fallback);
  // An unreadable text is removed (so that it warns once) and reads as the default.
  if (!store.HasKey(kKey) && !time.SameValue(fallback)) std::abort();
  Marrowen::Utilities::StoreTime(store, clock, kKey, time);
  Marrowen::Utilities::GetTime(store, clock, kKey, fallback);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz_support::AsText(data, size));
  for (const auto offset : {std::chrono::hours(-12), std::chrono::hours(0), std::chrono::hours(14)}) {
    ReadInZone(text, offset);
  }
  return 0;
}
