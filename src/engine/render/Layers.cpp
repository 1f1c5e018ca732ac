/*
 * Keeps 32 name slots in which an empty string means a free layer. Names are resolved by a linear
 * search, which Define and GetMask both build on.
 */
#include "engine/render/Layers.hpp"

#include <stdexcept>

namespace engine {

LayerRegistry::LayerRegistry() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

int LayerRegistry::NameToLayer(std::string_view name) const {
  // Without this check an empty name would match the first free slot, 3 in a new registry.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerRegistry::LayerToName(int layer) const {
  if (layer < 0 || layer >= kCount) return {};
  return names_[static_cast<std::size_t>(layer)];
}

int LayerRegistry::Define(std::string_view name) {
  if (name.empty()) throw std::invalid_argument("A layer needs a name");
  if (int known = NameToLayer(name); known >= 0) return known;
  // User layers start at 8, leaving the low ones to the engine; fall back to any unnamed one.
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass starts at 0 but can only find a low slot such as 3, 6 or 7, since 8 to 31
    // are taken by then.
    for (int i = pass == 0 ? 8 : 0; i < kCount; ++i) {
      auto& slot = names_[static_cast<std::size_t>(i)];
      if (slot.empty()) {
        slot = std::string(name);
        return i;
      }
    }
  }
  throw std::out_of_range("All render layers are named");
}

std::uint32_t LayerRegistry::GetMask(std::initializer_list<std::string_view> names) const {
  std::uint32_t mask = 0;
  // An unknown name gives -1, which Bit turns into 0.
  for (auto name : names) mask |= Bit(NameToLayer(name));
  return mask;
}

}  // namespace engine
