/*
 * Pins down how a date and time is packed into a signed 64-bit integer and written as decimal
 * text. The top two bits hold the kind and the lower 62 the ticks; a local time is converted to
 * UTC ticks first, so the number does not depend on the writer's zone. Decoding applies the
 * reader's zone to those ticks. The tests go from ordinary instants through daylight saving and
 * the ends of the calendar to bad kinds and bad text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/progress/StoredTime.hpp"
#include "support/NamedZones.hpp"

namespace Marrowen {
namespace {

using engine::CivilTime;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using std::chrono::hours;
using std::chrono::minutes;

// Serves two purposes: as a bit it marks the UTC kind, and as a number it is the size of the tick
// field, which is added to make negative ticks positive.
constexpr std::int64_t kTwo62 = std::int64_t{1} << 62;

DateTime Utc(int y, int mo, int d, int h, int mi) { return DateTime::FromCivil(y, mo, d, h, mi, 0, DateTimeKind::Utc); }
// Marks the value as local without saying in which zone; the zone is supplied when the value is
// encoded.
DateTime Local(int y, int mo, int d, int h, int mi) {
  return DateTime::FromCivil(y, mo, d, h, mi, 0, DateTimeKind::Local);
}

// The packed form of a local value whose UTC ticks are known: top bit set over the ticks.
std::int64_t PackedLocal(std::int64_t utcTicks) {
  // The shift and the OR are done unsigned, because the sign bit is the one being set.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | (std::uint64_t{1} << 63));
}

struct NamedZone {
  const char* name;
  std::shared_ptr<const engine::TimeZone> zone;
};

// The order matters: the first test pairs these entries by index with its table of expected wall
// times.
std::vector<NamedZone> Zones() {
  return {
      {"UTC", std::make_shared<engine::CLibraryTimeZone>("UTC")},
      {"Asia/Kathmandu", std::make_shared<engine::CLibraryTimeZone>("Asia/Kathmandu")},
      {"Pacific/Kiritimati", std::make_shared<engine::CLibraryTimeZone>("Pacific/Kiritimati")},
      {"America/New_York", std::make_shared<engine::CLibraryTimeZone>("America/New_York")},
      {"Europe/London", std::make_shared<engine::CLibraryTimeZone>("Europe/London")},
      {"fixed +05:45", std::make_shared<engine::FixedOffsetTimeZone>(hours(5) + minutes(45))},
      {"fixed -09:30", std::make_shared<engine::FixedOffsetTimeZone>(-(hours(9) + minutes(30)))},
  };
}

TEST(StoredTime, TheSameInstantHeldAsLocalTimeIsStoredAlikeInEveryZone) {
  ORBUL_NEEDS_NAMED_ZONES();
  const DateTime instant = Utc(2024, 1, 1, 4, 0);
  // Anchors the worked number: setting the top bit subtracts 2^63, and 638396784000000000 -
  // 9223372036854775808 gives the -8584975252854775808 expected below.
  ASSERT_EQ(638'396'784'000'000'000, instant.Ticks());
  struct Expected {
    const char* zone;
    CivilTime wallTime;
  };
  const Expected walls[] = {
      {"UTC", {2024, 1, 1, 4, 0, 0, 0}},
      {"Asia/Kathmandu", {2024, 1, 1, 9, 45, 0, 0}},
      {"Pacific/Kiritimati", {2024, 1, 1, 18, 0, 0, 0}},
      {"America/New_York", {2023, 12, 31, 23, 0, 0, 0}},
      {"Europe/London", {2024, 1, 1, 4, 0, 0, 0}},
      {"fixed +05:45", {2024, 1, 1, 9, 45, 0, 0}},
      {"fixed -09:30", {2023, 12, 31, 18, 30, 0, 0}},
  };
  const std::vector<NamedZone> zones = Zones();
  // The loop indexes both lists with one counter, so a zone added to only one of them must stop
  // the test here.
  ASSERT_EQ(std::size(walls), zones.size());
  for (std::size_t i = 0; i < zones.size(); ++i) {
    const engine::TimeZone& zone = *zones[i].zone;
    const DateTime local = zone.ToLocal(instant);
    EXPECT_EQ(walls[i].wallTime, local.ToCivil()) << zones[i].name;
    EXPECT_EQ("-8584975252854775808", StoredTime::ToText(StoredTime::Encode(local, zone))) << zones[i].name;
    const auto decoded = StoredTime::Decode(StoredTime::Encode(local, zone), zone);
    ASSERT_TRUE(decoded) << zones[i].name;
    EXPECT_TRUE(decoded->SameValue(local)) << zones[i].name << ": " << *decoded;
  }
}

TEST(StoredTime, AValueStoredInOneZoneReadsBackAsTheSameInstantInAnother) {
  // The last instant is the first of two 01:30s in New York. It must encode back to 05:30 UTC,
  // although a plain local 01:30 encodes as 06:30 in the next test, so the value from ToLocal has
  // to carry more than its wall time.
  const DateTime instants[] = {Utc(2024, 1, 1, 4, 0), Utc(2024, 7, 15, 21, 10), Utc(1990, 6, 1, 0, 0),
                               Utc(2024, 3, 10, 7, 0), Utc(2024, 11, 3, 5, 30)};
  const std::vector<NamedZone> zones = Zones();
  for (const DateTime& instant : instants) {
    for (const NamedZone& writer : zones) {
      const std::int64_t packed = StoredTime::Encode(writer.zone->ToLocal(instant), *writer.zone);
      // Checked before any reading, so a writer's offset leaking into the number shows up here and
      // is not cancelled out by a reader in the same zone.
      EXPECT_EQ(PackedLocal(instant.Ticks()), packed) << writer.name << " " << instant;
      for (const NamedZone& reader : zones) {
        const auto read = StoredTime::Decode(packed, *reader.zone);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->SameValue(reader.zone->ToLocal(instant)))
            << "written in " << writer.name << ", read in " << reader.name << ": " << *read;
      }
    }
  }
}

TEST(StoredTime, DecodingUsesTheOffsetOfTheStoredInstantAcrossDaylightSaving) {
  ORBUL_NEEDS_NAMED_ZONES();
  const engine::CLibraryTimeZone newYork("America/New_York");
  struct Case {
    DateTime utc;
    CivilTime wallTime;
  };
  // Noon UTC is 07:00 in winter and 08:00 in summer. One minute apart, 06:59 and 07:00 UTC land on
  // 01:59 and 03:00 around the spring gap, and 05:30 and 06:30 UTC both read as 01:30 in autumn.
  const Case cases[] = {
      {Utc(2024, 1, 15, 12, 0), {2024, 1, 15, 7, 0, 0, 0}},  {Utc(2024, 7, 15, 12, 0), {2024, 7, 15, 8, 0, 0, 0}},
      {Utc(2024, 3, 10, 6, 59), {2024, 3, 10, 1, 59, 0, 0}}, {Utc(2024, 3, 10, 7, 0), {2024, 3, 10, 3, 0, 0, 0}},
      {Utc(2024, 11, 3, 5, 30), {2024, 11, 3, 1, 30, 0, 0}}, {Utc(2024, 11, 3, 6, 30), {2024, 11, 3, 1, 30, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto read = StoredTime::Decode(PackedLocal(c.utc.Ticks()), newYork);
    ASSERT_TRUE(read);
    EXPECT_EQ(DateTimeKind::Local, read->Kind());
    EXPECT_EQ(c.wallTime, read->ToCivil()) << c.utc;
  }
  // Wall times that never were or were twice are stored by the zone's rule for them.
  EXPECT_EQ(PackedLocal(Utc(2024, 3, 10, 7, 30).Ticks()), StoredTime::Encode(Local(2024, 3, 10, 2, 30), newYork));
  // Both odd wall times take the standard offset of -5 hours: the skipped 02:30 becomes 07:30 UTC
  // and the repeated 01:30 becomes 06:30 UTC, its second occurrence.
  EXPECT_EQ(PackedLocal(Utc(2024, 11, 3, 6, 30).Ticks()), StoredTime::Encode(Local(2024, 11, 3, 1, 30), newYork));
}

TEST(StoredTime, InstantsBeforeYearOneWrapAroundTheTickField) {
  const engine::FixedOffsetTimeZone plus0545(hours(5) + minutes(45));
  const std::int64_t offset = TimeSpan(hours(5) + minutes(45)).count();
  // Tick 0 is midnight on the first day of year one. At +05:45 its UTC value is 5 h 45 min
  // earlier, or -207,000,000,000 ticks, which the unsigned tick field cannot hold as it stands.
  const DateTime first(0, DateTimeKind::Local);
  const std::int64_t packed = StoredTime::Encode(first, plus0545);
  // UTC ticks -offset, made positive by adding 2^62, under the top bit.
  EXPECT_EQ(PackedLocal(kTwo62 - offset), packed);

  struct Case {
    const char* reader;
    TimeSpan readerOffset;
    std::int64_t ticks;
  };
  // Decoding takes 2^62 off again and adds the reader's offset. At +14:00 that gives 08:15. In UTC
  // the sum is -5:45, which becomes 18:15 after adding a day, and at -05:00 it is -10:45, which
  // becomes 13:15. These last two readers therefore get a time on day one, not the true instant.
  const Case cases[] = {
      {"the writer's zone", hours(5) + minutes(45), 0},
      {"+14:00", hours(14), TimeSpan(hours(14)).count() - offset},
      // A negative sum gets one day added.
      {"UTC", TimeSpan(0), engine::kTicksPerDay - offset},
      {"-05:00", hours(-5), engine::kTicksPerDay - offset - TimeSpan(hours(5)).count()},
  };
  for (const auto& c : cases) {
    const auto read = StoredTime::Decode(packed, engine::FixedOffsetTimeZone(c.readerOffset));
    ASSERT_TRUE(read) << c.reader;
    EXPECT_TRUE(read->SameValue(DateTime(c.ticks, DateTimeKind::Local))) << c.reader << ": " << *read;
  }
}

TEST(StoredTime, UtcAndUnspecifiedValuesKeepTheirTicksAndKind) {
  const engine::FixedOffsetTimeZone zone(hours(14));
  const DateTime utc = Utc(2024, 1, 1, 4, 0);
  const DateTime unspecified(utc.Ticks(), DateTimeKind::Unspecified);
  // UTC sets bit 62 and unspecified sets neither kind bit, so an unspecified value packs to its
  // bare ticks. The 14-hour zone would make any unwanted conversion visible.
  EXPECT_EQ(utc.Ticks() | kTwo62, StoredTime::Encode(utc, zone));
  EXPECT_EQ(utc.Ticks(), StoredTime::Encode(unspecified, zone));
  for (const DateTime& time : {utc, unspecified}) {
    const auto read = StoredTime::Decode(StoredTime::Encode(time, zone), zone);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->SameValue(time)) << *read;
  }
}

TEST(StoredTime, ValuesOutsideTheValidRangeDecodeToNothing) {
  const engine::FixedOffsetTimeZone minus12(hours(-12));
  const engine::FixedOffsetTimeZone plus14(hours(14));
  // 9999-12-31 20:00 at -12:00 is an instant after the last representable UTC tick.
  const std::int64_t late = StoredTime::Encode(Local(9999, 12, 31, 20, 0), minus12);
  // The stored instant is 08:00 UTC on the following day. At -12:00 it returns to 20:00 on the
  // last valid day, but at +14:00 it stays past the end, so the same number is readable in one
  // zone and not in the other.
  EXPECT_TRUE(StoredTime::Decode(late, minus12));
  EXPECT_FALSE(StoredTime::Decode(late, plus14));

  // The last entry lies more than a day below 2^62, so it is not taken for a wrapped negative,
  // unlike the value 5 h 45 min below 2^62 in the test above.
  const std::int64_t outside[] = {
      DateTime::MaxTicks + 1,                          // unspecified, past the end
      (DateTime::MaxTicks + 1) | kTwo62,               // UTC, past the end
      kTwo62 - 1,                                      // largest tick field, no kind
      PackedLocal(kTwo62 - engine::kTicksPerDay - 1),  // far past the end, not wrapped
  };
  for (std::int64_t packed : outside) EXPECT_FALSE(StoredTime::Decode(packed, plus14)) << packed;
}

TEST(StoredTime, KindThreeIsNoStoredTime) {
  const engine::FixedOffsetTimeZone zone(hours(0));
  const std::int64_t ticks = Utc(2024, 1, 1, 0, 0).Ticks();
  const std::int64_t kindThree = std::numeric_limits<std::int64_t>::min() | kTwo62;  // both kind bits, no ticks
  // -1 has all its bits set, so both kind bits are among them.
  const std::int64_t unknown[] = {-1, kindThree, kindThree | ticks};
  for (std::int64_t packed : unknown) {
    EXPECT_FALSE(StoredTime::HasKnownKind(packed)) << packed;
    EXPECT_FALSE(StoredTime::Decode(packed, zone)) << packed;
  }
  // The last entry is one below the two-bit pattern, which leaves the local kind over the largest
  // tick field. That field stands for -1 tick, and the added day turns it into the last tick of
  // day one, so it decodes.
  const std::int64_t known[] = {ticks, ticks | kTwo62, PackedLocal(ticks), kindThree - 1};
  for (std::int64_t packed : known) {
    EXPECT_TRUE(StoredTime::HasKnownKind(packed)) << packed;
    EXPECT_TRUE(StoredTime::Decode(packed, zone)) << packed;
  }
}

TEST(StoredTime, TextIsAStrictDecimalSixtyFourBitInteger) {
  struct Case {
    std::string text;
    std::optional<std::int64_t> value;
  };
  // Leading zeros and -0 are accepted, while one step past either 64-bit limit is refused. The
  // text with an embedded NUL is built with an explicit length, since as a plain literal it would
  // end at the NUL and parse as 12.
  const Case cases[] = {
      {"-8584975252854775808", -8584975252854775807 - 1},
      {"638396784000000000", 638396784000000000},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775807", INT64_MAX},
      {"0", 0},
      {"-0", 0},
      {"007", 7},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"5\n", std::nullopt},
      {"1e5", std::nullopt},
      {"0x10", std::nullopt},
      {"12.0", std::nullopt},
      {"--1", std::nullopt},
      {std::string("12\0", 3), std::nullopt},
      {"\xd9\xa1", std::nullopt},  // an Arabic-Indic digit
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, StoredTime::ParseText(c.text)) << '"' << c.text << '"';
  EXPECT_EQ("-8584975252854775808", StoredTime::ToText(-8584975252854775807 - 1));
}

}  // namespace
}  // namespace Marrowen
