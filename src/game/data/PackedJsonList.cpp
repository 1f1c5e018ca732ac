/*
 * Converts pattern lists between their JSON text and a compact run of integers. Pack parses the
 * text, turns each pattern's tiles into one number and writes the differences between neighbours,
 * then runs Unpack on the result and gives it up unless the same text comes back. Unpack and
 * ReadGrids both go through Decode, which checks the bytes and hands over one pattern at a time;
 * the first rebuilds text, the second fills Grid records. Decode can fail after some patterns were
 * delivered, so both gather into a local result that is lost on a throw.
 */
#include "game/data/PackedJsonList.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "game/data/GridListReader.hpp"
#include "game/data/StoredForm.hpp"

namespace Marrowen::packed_json_list {

namespace {

constexpr std::string_view kMagic = "OPJL";
constexpr std::uint8_t kVersion = 1;
// Pack and Decode share this limit, so packed tiles lie in 0 to 15.
constexpr int kMaxBase = 16;

// Writes seven bits at a time, lowest first, with the high bit set on all but the last byte: 300
// becomes 0xAC 0x02.
void PutVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

std::uint64_t Zigzag(std::int64_t value) {
  // For a negative value the complement is -value - 1, computed unsigned so that even the smallest
  // integer cannot overflow: -3 gives 2 * 2 + 1 = 5, and 3 gives 6.
  return value < 0 ? (~static_cast<std::uint64_t>(value)) * 2 + 1 : static_cast<std::uint64_t>(value) * 2;
}

std::int64_t Unzigzag(std::uint64_t value) {
  return (value & 1) != 0 ? -static_cast<std::int64_t>(value >> 1) - 1 : static_cast<std::int64_t>(value >> 1);
}

// A bounds-checked cursor over bytes it does not own. Reading past the end throws instead of
// returning a default.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  std::uint8_t Byte() {
    if (at_ >= bytes_.size()) Fail("ends early");
    return static_cast<std::uint8_t>(bytes_[at_++]);
  }
  std::uint64_t Varint() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t byte = Byte();
      // Nine bytes have supplied 63 bits by now, so the tenth may add only one; a larger byte
      // would overflow or continue the number.
      if (shift == 63 && byte > 1) break;
      value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    Fail("has a number too long");
  }
  bool AtEnd() const { return at_ == bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - at_; }
  [[noreturn]] static void Fail(const char* what) {
    throw StoredFormError(std::string("the packed pattern list ") + what);
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

void AppendNumber(std::string& out, std::uint64_t value) {
  // The largest 64-bit number has 20 digits, so the conversion always fits and its error code
  // needs no check.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

}  // namespace

std::optional<std::string> Pack(std::string_view text) {
  // With exceptions off, malformed text yields a discarded value, which the object test below
  // rejects.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object() || document.size() != 1 || !document.contains("datas")) return std::nullopt;
  const nlohmann::json& patterns = document["datas"];
  if (!patterns.is_array()) return std::nullopt;
  std::vector<std::uint64_t> numbers, steps;
  std::size_t cells = 0;
  int base = 1;
  for (const nlohmann::json& pattern : patterns) {
    if (!pattern.is_object() || pattern.size() != 2 || !pattern.contains("gridTiles") ||
        !pattern.contains("solvableSteps")) {
      return std::nullopt;
    }
    const nlohmann::json& tiles = pattern["gridTiles"];
    const nlohmann::json& pushes = pattern["solvableSteps"];
    if (!tiles.is_array() || !pushes.is_number_unsigned()) return std::nullopt;
    // The first pattern fixes the cell count that the others must match.
    if (numbers.empty()) cells = tiles.size();
    if (tiles.size() != cells) return std::nullopt;
    for (const nlohmann::json& tile : tiles) {
      if (!tile.is_number_unsigned() || tile.get<std::uint64_t>() >= kMaxBase) return std::nullopt;
      base = std::max(base, static_cast<int>(tile.get<std::uint64_t>()) + 1);
    }
    steps.push_back(pushes.get<std::uint64_t>());
    // A placeholder: the base is known only once every tile has been seen, so the numbers are
    // worked out in a second pass.
    numbers.push_back(0);
  }
  // Every pattern as one number in base `base`: it must fit in 63 bits.
  double range = 1;
  for (std::size_t i = 0; i < cells; ++i) range *= base;
  // The cell count must fit its single header byte. The range limit lies just under 2^63, so the
  // signed casts and differences below cannot overflow.
  if (cells > 255 || range >= 9.2e18) return std::nullopt;
  for (std::size_t p = 0; p < numbers.size(); ++p) {
    for (const nlohmann::json& tile : patterns[p]["gridTiles"]) {
      // In base 5, tiles 1, 0, 3 become 1, then 5, then 28.
      numbers[p] = numbers[p] * static_cast<std::uint64_t>(base) + tile.get<std::uint64_t>();
    }
  }

  std::string packed(kMagic);
  packed.push_back(static_cast<char>(kVersion));
  PutVarint(packed, numbers.size());
  packed.push_back(static_cast<char>(cells));
  packed.push_back(static_cast<char>(base));
  std::int64_t previous = 0;
  for (std::uint64_t number : numbers) {
    PutVarint(packed, Zigzag(static_cast<std::int64_t>(number) - previous));
    previous = static_cast<std::int64_t>(number);
  }
  for (std::uint64_t count : steps) PutVarint(packed, count);
  try {
    // Parsing forgets spacing, member order and repeated members, so only this comparison catches
    // a text that differs in them.
    if (Unpack(packed) != text) return std::nullopt;
  } catch (const StoredFormError&) {
    return std::nullopt;
  }
  return packed;
}

namespace {

// Reads a packing: start(count, cells) once, then each(tiles, pushes) for every pattern in order, its tiles
// first cell first. Throws StoredFormError for bytes that are not a packed list.
template <typename Start, typename Each>
void Decode(std::string_view packed, Start&& start, Each&& each) {
  if (packed.substr(0, kMagic.size()) != kMagic) Reader::Fail("does not start with its mark");
  Reader in(packed.substr(kMagic.size()));
  if (in.Byte() != kVersion) Reader::Fail("is of another version");
  const std::uint64_t count = in.Varint();
  const int cells = in.Byte();
  const int base = in.Byte();
  if (base < 1 || base > kMaxBase) Reader::Fail("has a base out of range");
  // Each pattern takes two bytes at least: a count past that is a damaged header, not a list to make room for.
  if (count > in.Left() / 2) Reader::Fail("counts more patterns than it holds");
  // All pattern numbers are stored ahead of the push counts, so they are held here until each can
  // be paired with its count.
  std::vector<std::uint64_t> numbers(count);
  std::int64_t previous = 0;
  for (std::uint64_t& number : numbers) {
    // Damaged differences could push the running sum past 63 bits or below zero, neither of which
    // Pack produces.
    if (__builtin_add_overflow(previous, Unzigzag(in.Varint()), &previous) || previous < 0) {
      Reader::Fail("has a pattern number out of range");
    }
    number = static_cast<std::uint64_t>(previous);
  }

  start(count, cells);
  std::vector<int> tiles(static_cast<std::size_t>(cells));
  for (std::uint64_t number : numbers) {
    // Remainders give the least significant digit first, so cells are filled from the last: 28 in
    // base 5 yields 3, 0, 1 backwards.
    for (int cell = cells - 1; cell >= 0; --cell) {
      tiles[static_cast<std::size_t>(cell)] = static_cast<int>(number % static_cast<std::uint64_t>(base));
      number /= static_cast<std::uint64_t>(base);
    }
    if (number != 0) Reader::Fail("has a pattern number with more cells than its patterns");
    each(static_cast<const std::vector<int>&>(tiles), in.Varint());
  }
  if (!in.AtEnd()) Reader::Fail("has bytes after its last pattern");
}

}  // namespace

std::string Unpack(std::string_view packed) {
  std::string text = "{\"datas\":[";
  bool first = true;
  Decode(
      packed,
      [&](std::uint64_t count, int cells) {
        // An estimate: 32 characters of fixed text per pattern, and two per cell for a digit and
        // the character after it. Longer numbers just make the string grow.
        text.reserve(text.size() + count * static_cast<std::size_t>(32 + 2 * cells) + 2);
      },
      [&](const std::vector<int>& tiles, std::uint64_t pushes) {
        if (!first) text += ',';
        first = false;
        text += "{\"gridTiles\":[";
        for (std::size_t cell = 0; cell < tiles.size(); ++cell) {
          if (cell > 0) text += ',';
          AppendNumber(text, static_cast<std::uint64_t>(tiles[cell]));
        }
        text += "],\"solvableSteps\":";
        AppendNumber(text, pushes);
        text += '}';
      });
  text += "]}";
  return text;
}

GridList ReadGrids(std::string_view packed) {
  GridList grids;
  Decode(
      packed,
      [&](std::uint64_t count, int cells) {
        // An empty list has no pattern to check, so its cell count is ignored.
        if (count > 0) detail::CheckTileCount(static_cast<std::size_t>(cells));
        grids.reserve(count);
      },
      [&](const std::vector<int>& tiles, std::uint64_t pushes) {
        Grid::Tiles cells(tiles.size());
        for (std::size_t cell = 0; cell < tiles.size(); ++cell) cells[cell] = detail::TileFromNumber(tiles[cell]);
        Grid& grid = grids.emplace_back();
        grid.SetGridTiles(std::move(cells));
        constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        // Capping first keeps a huge count from turning negative in the cast; it stays far beyond
        // 32 bits and is still refused.
        grid.SetSolvableSteps(detail::StepsFromNumber(static_cast<std::int64_t>(std::min(pushes, kLargest))));
      });
  return grids;
}

}  // namespace Marrowen::packed_json_list
