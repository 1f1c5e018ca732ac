#pragma once
// The font built into the program. The bake tool (src/app/fontbake) writes the packed font at build time;
// the library orbul_font (assets/) builds it in and defines RegisterPackedFont.
#include <memory>
#include <string>

#include "engine/storage/Resources.hpp"
#include "engine/text/Font.hpp"

namespace engine {

inline constexpr const char* kFontResourceName = "font.sdf";

// Registers the built-in font as the resource kFontResourceName (defined by orbul_font).
void RegisterPackedFont(Resources& resources);

// The font packed as `name`, or null (with one error line) when the resource is absent or malformed. With
// Font::AtlasLoad::WhenDrawn the resource's bytes must outlive the font (as the built-in font's do).
std::shared_ptr<const Font> LoadFont(const Resources& resources, const std::string& name = kFontResourceName,
                                     Font::AtlasLoad load = Font::AtlasLoad::Now);

}  // namespace engine
