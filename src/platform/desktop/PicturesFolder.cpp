/*
 * Settles on a folder by trying sources in a fixed order and returning at the first that gives an
 * answer. Values named by XDG go through one shared filter that turns an unusable one into an
 * empty string, and empty sends the search on to the next source. Those values are returned
 * without a look at the disk, while the Pictures fallback must already exist.
 */
#include "platform/desktop/PicturesFolder.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform::desktop {

namespace fs = std::filesystem;

namespace {

bool IsHome(const std::string& path, const std::string& home) {
  if (home.empty()) return false;
  // The comparison is on the text alone, so links are not resolved. Normalising keeps a trailing
  // slash, so the second test is what matches "/home/a/" against a home of "/home/a".
  return fs::path(path).lexically_normal() == fs::path(home).lexically_normal() ||
         fs::path(path).lexically_normal() == (fs::path(home) / "").lexically_normal();
}

std::string Trim(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(" \t\r");
  return std::string(text.substr(start, end - start + 1));
}

// A usable folder value: absolute, not home.
std::string Usable(const std::string& value, const std::string& home) {
  if (value.empty() || !fs::path(value).is_absolute() || IsHome(value, home)) return {};
  return fs::path(value).lexically_normal().string();
}

}  // namespace

std::string PicturesDirFromUserDirs(std::string_view text, const std::string& home) {
  std::string found;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string::npos || Trim(trimmed.substr(0, equals)) != "XDG_PICTURES_DIR") continue;
    std::string value = Trim(trimmed.substr(equals + 1));
    // The size test comes first because a lone quote would pass as both the opening and the
    // closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    // Only "$HOME/…" and absolute paths; backslash escapes a character.
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
      // Skips the backslash and takes the next character as it is; a backslash at the very end has
      // nothing to escape and stays.
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      unescaped += value[i];
    }
    if (unescaped == "$HOME" || unescaped.rfind("$HOME/", 0) == 0) {
      if (home.empty()) continue;
      // Drops the five characters of "$HOME": with home "/home/a", "$HOME/Pics" becomes
      // "/home/a/Pics".
      unescaped = home + unescaped.substr(5);
    } else if (unescaped.empty() || unescaped[0] != '/') {
      continue;
    }
    found = unescaped;  // the last one counts
  }
  // Only the last accepted line is filtered, so a final line naming home gives an empty result
  // even after an earlier usable one. Lines skipped above leave the earlier value standing.
  return Usable(found, home);
}

PicturesFolderChoice ChoosePicturesFolder(const EnvironmentReader& environment, const std::string& dataFolder) {
  const char* homeValue = environment("HOME");
  const std::string home = homeValue ? homeValue : "";
  if (const char* value = environment("XDG_PICTURES_DIR")) {
    if (std::string folder = Usable(value, home); !folder.empty()) return {folder, true};
  }
  std::string config;
  // A relative XDG_CONFIG_HOME counts as unset, and the search falls back to .config under home.
  if (const char* xdg = environment("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute()) {
    config = xdg;
  } else if (!home.empty()) {
    config = (fs::path(home) / ".config").string();
  }
  if (!config.empty()) {
    std::ifstream in(fs::path(config) / "user-dirs.dirs");
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      if (std::string folder = PicturesDirFromUserDirs(text.str(), home); !folder.empty()) return {folder, true};
    }
  }
  if (!home.empty()) {
    std::error_code error;
    const fs::path pictures = fs::path(home) / "Pictures";
    if (fs::is_directory(pictures, error)) return {pictures.string(), false};
  }
  return {dataFolder, false};
}

}  // namespace platform::desktop
