/*
 * Covers saving a time under a preference key and reading it back through the clock's zone.
 * Reading falls into three outcomes: a good value is returned, an absent or empty one quietly
 * gives the default, and an unreadable one gives the default, logs one warning and removes the
 * key. The fixture supplies an in-memory store and a clock fixed at one instant, so the stored
 * text can be compared exactly.
 */
#include "game/progress/Utilities.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "game/progress/StoredTime.hpp"
#include "support/NamedZones.hpp"

namespace Marrowen {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogLevel;
using std::chrono::hours;

class UtilitiesTest : public ::testing::Test {
 protected:
  UtilitiesTest() {
    clock.SetZone(std::make_shared<engine::CLibraryTimeZone>("Asia/Kathmandu"));
    clock.SetFixedUtcNow(DateTime::FromCivil(2024, 1, 1, 4, 0, 0, DateTimeKind::Utc));
  }
  engine::MemoryPreferenceStore store;
  engine::Clock clock;
  // Years away from the fixed clock, so a returned default cannot be mistaken for a stored time.
  const DateTime fallback = DateTime::FromCivil(2020, 5, 5, 5, 5, 5, DateTimeKind::Local);
};

TEST_F(UtilitiesTest, StoreTimeWritesTheStoredFormAndFlushes) {
  Utilities::StoreTime(store, clock, "WHEN", clock.Now());
  EXPECT_EQ("-8584975252854775808", store.GetString("WHEN"));
  // Each StoreTime call flushes once by itself, so the caller has no separate save to make.
  EXPECT_EQ(1, store.FlushCount());

  const DateTime later = clock.Now() + hours(6);
  Utilities::StoreTime(store, clock, "WHEN", later);
  EXPECT_EQ(2, store.FlushCount());
  EXPECT_TRUE(Utilities::GetTime(store, clock, "WHEN", fallback).SameValue(later));
}

TEST_F(UtilitiesTest, GetTimeReadsTheInstantInTheCurrentZone) {
  ORBUL_NEEDS_NAMED_ZONES();
  Utilities::StoreTime(store, clock, "WHEN", clock.Now());
  // Changing the zone between writing and reading acts like a player who travels: 09:45 in
  // Kathmandu reads as 23:00 of the previous day in New York.
  clock.SetZone(std::make_shared<engine::CLibraryTimeZone>("America/New_York"));
  const DateTime read = Utilities::GetTime(store, clock, "WHEN", fallback);
  EXPECT_TRUE(read.SameValue(DateTime::FromCivil(2023, 12, 31, 23, 0, 0, DateTimeKind::Local))) << read;
}

TEST_F(UtilitiesTest, AbsentOrEmptyValuesGiveTheDefaultQuietly) {
  engine::LogCapture log;
  EXPECT_TRUE(Utilities::GetTime(store, clock, "WHEN", fallback).SameValue(fallback));
  store.SetString("WHEN", "");
  EXPECT_TRUE(Utilities::GetTime(store, clock, "WHEN", fallback).SameValue(fallback));
  store.SetInt("WHEN", 12);  // an integer under the key reads as empty text
  EXPECT_TRUE(Utilities::GetTime(store, clock, "WHEN", fallback).SameValue(fallback));
  EXPECT_TRUE(log.Lines().empty());
  // An empty value leaves its key in place, unlike the unreadable text in the next test.
  EXPECT_TRUE(store.HasKey("WHEN"));
}

TEST_F(UtilitiesTest, UnreadableTextCountsAsAbsentWithOneWarning) {
  ORBUL_NEEDS_NAMED_ZONES();
  struct Case {
    std::string text;
    std::string warning;
  };
  // The kind is valid and the ticks are the last representable ones, so it is the +05:45 of the
  // fixture's zone that pushes the result past the end. This case therefore depends on the zone
  // data.
  const std::string tooLate = StoredTime::ToText(
      static_cast<std::int64_t>(static_cast<std::uint64_t>(DateTime::MaxTicks) | (std::uint64_t{1} << 63)));
  // Longer than the 64 characters that the warning quotes before it cuts the text off with dots.
  const std::string longText(100, '7');
  // Half of the 64-bit minimum is -2^62, whose top two bits are both set. Adding ordinary ticks
  // leaves them set, so the kind check must refuse the value before its ticks matter.
  const Case cases[] = {
      {"soon", "Removed the unreadable stored time under WHEN: \"soon\" is not a decimal 64-bit integer"},
      {"+12", "Removed the unreadable stored time under WHEN: \"+12\" is not a decimal 64-bit integer"},
      {"99999999999999999999",
       "Removed the unreadable stored time under WHEN: \"99999999999999999999\" is not a "
       "decimal 64-bit integer"},
      {longText, "Removed the unreadable stored time under WHEN: \"" + std::string(64, '7') +
                     "...\" is not a decimal 64-bit integer"},
      {tooLate, "Removed the unreadable stored time under WHEN: " + tooLate + " decodes outside the valid date range"},
      // Both kind bits set: no kind at all, however near its ticks are.
      {"-1", "Removed the unreadable stored time under WHEN: -1 carries no known kind"},
      {StoredTime::ToText(std::numeric_limits<std::int64_t>::min() / 2 + 638396784000000000),
       "Removed the unreadable stored time under WHEN: " +
           StoredTime::ToText(std::numeric_limits<std::int64_t>::min() / 2 + 638396784000000000) +
           " carries no known kind"},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so the count of one line belongs to this text alone.
    engine::LogCapture log;
    store.SetString("WHEN", c.text);
    EXPECT_TRUE(Utilities::GetTime(store, clock, "WHEN", fallback).SameValue(fallback)) << c.text;
    ASSERT_EQ(1u, log.Lines().size()) << c.text;
    EXPECT_EQ((engine::LogLine{LogLevel::Warning, c.warning}), log.Lines()[0]);
    // Polled again (the screens ask every frame), it is simply absent.
    EXPECT_FALSE(store.HasKey("WHEN"));
    EXPECT_TRUE(Utilities::GetTime(store, clock, "WHEN", fallback).SameValue(fallback));
    EXPECT_EQ(1u, log.Lines().size());
  }
}

}  // namespace
}  // namespace Marrowen
