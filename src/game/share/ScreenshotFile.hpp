#pragma once
// Where a shared picture is kept: <folder>/<name>.png, the name confined to the folder (separators, control
// characters and leading dots are replaced, so "../x" cannot leave it), "screenshot" when nothing is left.
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Bitmap.hpp"

namespace Marrowen {

// The file name (with ".png") that `pngFilename` stands for.
std::string ScreenshotFileName(std::string_view pngFilename);

// Writes `pixels` as <folder>/ScreenshotFileName(pngFilename), replacing an earlier file of that name only
// once the new one is complete. Answers the path written, or none when it could not be written.
std::optional<std::string> SaveScreenshotPng(const engine::Bitmap& pixels, const std::string& folder,
                                             std::string_view pngFilename);

}  // namespace Marrowen
