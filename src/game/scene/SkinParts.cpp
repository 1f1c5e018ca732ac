#include "game/scene/SkinParts.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "game/scene/CharacterTextures.hpp"

namespace Marrowen {

void SkinParts::OnStart() {
  for (const std::string& path : parts) {
    engine::Node* part = GetNode().Find(path);
    if (!part) continue;
    if (auto* renderer = part->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(true);
  }
}

void AddSkinParts(engine::Node& tile, engine::Node& body, const TileSkin& skin, float bevel) {
  std::vector<std::string> parts;
  if (skin.band.a > 0) {
    // A slightly wider box round the lower part of the body: a body of two tones.
    engine::Node& band = body.AddChild("Band");
    const float height = skin.bandHeight;
    band.SetLocalPosition({0.0f, -0.5f + height * 0.5f - 0.004f, 0.0f});
    band.SetLocalScale({1.02f, height, 1.02f});
    auto& mesh = band.AddComponent<engine::MeshRenderer>();
    mesh.mesh = engine::PrimitiveMesh::Cube;
    mesh.material.color = skin.band;
    mesh.material.bevel = bevel;
    mesh.castShadows = false;
    mesh.SetEnabled(false);
    parts.push_back(body.Name() + "/Band");
  }
  if (skin.face) {
    // A quad faces -z, the front of a tile as the player sees the board, and of a model on the carousel.
    engine::Node& face = body.AddChild("Face");
    face.SetLocalPosition({0.0f, skin.band.a > 0 ? 0.1f : 0.0f, -0.5f - 0.012f});
    face.SetLocalScale({0.62f, 0.62f, 1.0f});
    auto& mesh = face.AddComponent<engine::MeshRenderer>();
    mesh.mesh = engine::PrimitiveMesh::Quad;
    mesh.material.texture = kFaceTexture;
    mesh.material.color = skin.faceColor;
    mesh.material.unlit = true;
    mesh.castShadows = false;
    mesh.SetEnabled(false);
    parts.push_back(body.Name() + "/Face");
  }
  if (!parts.empty()) tile.AddComponent<SkinParts>().parts = std::move(parts);
}

}  // namespace Marrowen
