#include "engine/core/TypeNameText.hpp"

#include <cstddef>

namespace engine {

namespace {

constexpr std::string_view kAnonymousNamespace = "_GLOBAL__N_1";

// Reads one <source-name> (a decimal length, then that many characters) at `at` and appends it to `out`
// after "::" when out is not empty. False when there is none or it runs past the end.
bool ReadSourceName(std::string_view mangled, std::size_t& at, std::string& out) {
  if (at >= mangled.size() || mangled[at] < '1' || mangled[at] > '9') return false;
  std::size_t length = 0;
  while (at < mangled.size() && mangled[at] >= '0' && mangled[at] <= '9') {
    length = length * 10 + static_cast<std::size_t>(mangled[at] - '0');
    if (length > mangled.size()) return false;
    ++at;
  }
  if (length > mangled.size() - at) return false;
  const std::string_view name = mangled.substr(at, length);
  at += length;
  if (!out.empty()) out += "::";
  if (name == kAnonymousNamespace) {
    out += "(anonymous namespace)";
  } else {
    out += name;
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadableClassName(std::string_view mangled) {
  std::string out;
  std::size_t at = 0;
  const bool nested = !mangled.empty() && mangled[0] == 'N';
  if (nested) ++at;
  if (mangled.substr(at, 2) == "St") {
    out = "std";
    at += 2;
  }
  if (!ReadSourceName(mangled, at, out)) return std::nullopt;
  if (nested) {
    while (at < mangled.size() && mangled[at] != 'E') {
      if (!ReadSourceName(mangled, at, out)) return std::nullopt;
    }
    if (at >= mangled.size()) return std::nullopt;
    ++at;  // the closing 'E'
  }
  if (at != mangled.size()) return std::nullopt;
  return out;
}

}  // namespace engine
