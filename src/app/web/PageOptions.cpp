/*
 * Goes through the page's parameters once, in their given order, and writes the values it
 * understands into the game's or the page's options. A known name with a bad value leaves its
 * option untouched and adds a line to the returned problems, while an unknown name passes
 * silently. When a name comes twice with good values, the later one wins.
 */
#include "PageOptions.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace Marrowen {

namespace {

std::optional<std::uint32_t> WholeNumber(std::string_view text) {
  // Ten digits are enough for 4294967295, and the limit keeps the 64-bit sum below from
  // overflowing.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // 4294967296 also has ten digits, so it gets through the loop and is refused here.
  if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

template <std::size_t N>
bool OneOf(const std::string& value, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), value) != names.end();
}

// The refusal texts below spell these names out again, so a new name has to be added in both
// places.
constexpr std::array<std::string_view, 2> kAutoplay{"solve", "random"};
constexpr std::array<std::string_view, 5> kPanels{"settings", "store", "reward", "characters", "share"};

}  // namespace

std::vector<std::string> ReadPageOptions(const std::vector<PageParameter>& parameters, GameOptions& options,
                                         PageSettings& page) {
  std::vector<std::string> problems;
  auto refuse = [&](const PageParameter& p, std::string_view wanted) {
    problems.push_back("?" + p.name + "=" + p.value + " not understood (" + std::string(wanted) +
                       "); playing with its default");
  };
  for (const PageParameter& p : parameters) {
    if (p.name == "seed") {
      // This tests whether a number was read, not its value, so ?seed=0 is accepted.
      if (auto seed = WholeNumber(p.value)) {
        options.seed = *seed;
      } else {
        refuse(p, "a whole number from 0 to 4294967295");
      }
    } else if (p.name == "autoplay") {
      if (OneOf(p.value, kAutoplay)) {
        options.autoplay = p.value;
      } else {
        refuse(p, "solve or random");
      }
    } else if (p.name == "open-panel") {
      if (OneOf(p.value, kPanels)) {
        options.openPanel = p.value;
      } else {
        refuse(p, "settings, store, reward, characters or share");
      }
    } else if (p.name == "resolution") {
      if (p.value == "full" || p.value == "adaptive") {
        page.fullResolution = p.value == "full";
      } else {
        refuse(p, "full or adaptive");
      }
    } else if (p.name == "clock") {
      if (p.value == "frames" || p.value == "real") {
        page.frameClock = p.value == "frames";
      } else {
        refuse(p, "frames or real");
      }
    } else if (p.name == "debug-ads") {
      // A bare ?debug-ads has an empty value and so switches them on.
      options.debugAds = p.value != "0" && p.value != "false";
    }
  }
  return problems;
}

}  // namespace Marrowen
