/*
 * Turns a requested name into a plain file name, and writes the picture under a temporary name
 * before renaming it into place, so a failed write leaves the earlier picture alone.
 */
#include "game/share/ScreenshotFile.hpp"

#include <filesystem>
#include <system_error>

#include "engine/render/PngFile.hpp"
#include "engine/storage/Files.hpp"

namespace Marrowen {

std::string ScreenshotFileName(std::string_view pngFilename) {
  std::string name;
  for (const char c : pngFilename) {
    // Without the unsigned cast, bytes from 0x80 up could compare as negative and be replaced like
    // control characters.
    const auto byte = static_cast<unsigned char>(c);
    const bool unsafe = c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F;
    name += unsafe ? '_' : c;
  }
  // Separators are already replaced here, so "../x" has become ".._x" and ends as "_x.png".
  const std::size_t start = name.find_first_not_of('.');
  name = start == std::string::npos ? std::string() : name.substr(start);
  if (name.empty()) name = "screenshot";
  return name + ".png";
}

std::optional<std::string> SaveScreenshotPng(const engine::Bitmap& pixels, const std::string& folder,
                                             std::string_view pngFilename) {
  const std::string path = engine::files::Join(folder, ScreenshotFileName(pngFilename));
  const std::string part = path + ".part";
  if (!engine::WritePng(pixels, part)) {
    engine::files::Delete(part);
    return std::nullopt;
  }
  std::error_code error;
  std::filesystem::rename(part, path, error);
  if (error) {
    engine::files::Delete(part);
    return std::nullopt;
  }
  return path;
}

}  // namespace Marrowen
