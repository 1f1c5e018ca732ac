/*
 * Turns a named resource into a parsed font, logging an absent name or malformed bytes and
 * answering null. Only FontFormatError is caught, so an exception from the resource's maker
 * reaches the caller.
 */
#include "engine/text/FontResource.hpp"

#include "engine/core/Log.hpp"

namespace engine {

std::shared_ptr<const Font> LoadFont(const Resources& resources, const std::string& name, Font::AtlasLoad load) {
  const auto bytes = resources.Load(name);
  if (!bytes) {
    Log::Error("Font resource '{0}' not found", name);
    return nullptr;
  }
  try {
    return Font::Parse(*bytes, load);
  } catch (const FontFormatError& error) {
    Log::Error("Font resource '{0}' is malformed: {1}", name, error.what());
    return nullptr;
  }
}

}  // namespace engine
