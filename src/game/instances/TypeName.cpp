/*
 * Turns a type's runtime name into a dotted one, falling back to the raw name when no readable
 * form comes back.
 */
#include "game/instances/TypeName.hpp"

#include "engine/core/TypeNameText.hpp"

namespace Marrowen {

std::string QualifiedTypeName(const std::type_info& type) {
  const std::string name = engine::ReadableClassName(type.name()).value_or(type.name());
  std::string dotted;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // A lone colon is copied unchanged.
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      dotted += '.';
      ++i;
    } else {
      dotted += name[i];
    }
  }
  return dotted;
}

}  // namespace Marrowen
