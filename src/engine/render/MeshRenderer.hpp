#pragma once
// What the renderer draws for a node: a built-in mesh of unit size centred on the node (scaled, rotated and
// placed by its transform) with a material.
#include <string>

#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

// Unit shapes: cube of side 1, sphere of diameter 1, quad of side 1 in the local x-y plane facing -z,
// cylinder of diameter 1 and height 2 along local y.
enum class PrimitiveMesh { Cube, Sphere, Quad, Cylinder };

struct Material {
  Color color = Color::White();
  // Cylinder sides and a cube's bevel band; alpha 0 = the same as color.
  Color sideColor = Color::Clear();
  // A texture of the engine's registry (Engine::Textures) by name, or empty for a plain colour; on a
  // cube it covers the top (+y) face only.
  std::string texture;
  float bevel = 0.0f;  // cube only: rounded edges of this radius in world units, whatever the scale
  bool unlit = false;  // drawn in full colour without light
};

class MeshRenderer final : public ComponentOf<MeshRenderer> {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Cube;
  Material material;
  bool castShadows = true;
};

}  // namespace engine
