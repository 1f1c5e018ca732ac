#pragma once
// What the renderer draws for a node: a built-in mesh of unit size centred on the node (scaled, rotated and
// placed by its transform) with a material. Nothing is drawn yet; the data is here for the renderer.
#include <string>

#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

// Unit shapes: cube of side 1, sphere of diameter 1, quad of side 1 in the local x-y plane facing -z,
// cylinder of diameter 1 and height 2 along local y.
enum class PrimitiveMesh { Cube, Sphere, Quad, Cylinder };

struct Material {
  Color color = Color::White();
  std::string texture;  // a packed resource name, or empty for a plain colour
};

class MeshRenderer final : public ComponentOf<MeshRenderer> {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Cube;
  Material material;
  bool castShadows = true;
};

}  // namespace engine
