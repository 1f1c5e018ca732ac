#pragma once
// Render layers by name. A node's layer (Node::Layer) is an index 0..31; cameras select the layers they show
// (and pick taps on) with a bit mask. The engine owns one registry (Engine::Layers()) that starts with
// "Default" = 0, "TransparentFX" = 1, "Ignore Raycast" = 2, "Water" = 4 and "UI" = 5; the game defines its
// own names with Define. Nodes on "Ignore Raycast" never take taps.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerRegistry {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kUI = 5;

  LayerRegistry();

  // The layer of a name, or -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  // The name of a layer, or "" for an unnamed or out-of-range layer.
  std::string LayerToName(int layer) const;
  // Names the first free layer (from 8 up, then any free one) and answers it; answers the existing layer
  // when the name is known. Throws std::out_of_range when all 32 layers are named.
  int Define(std::string_view name);
  // A mask of the named layers; unknown names are left out.
  std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

  static constexpr std::uint32_t Bit(int layer) {
    return layer >= 0 && layer < kCount ? (1u << static_cast<unsigned>(layer)) : 0u;
  }

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace engine
