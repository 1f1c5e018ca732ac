#include "game/scene/SceneTemplates.hpp"

#include <array>

#include "engine/physics/Collider.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "engine/render/Layers.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/board/Coin.hpp"
#include "game/board/CoinMovement.hpp"
#include "game/board/ParticleBurst.hpp"
#include "game/board/Tile.hpp"
#include "game/board/TileInputReceiver.hpp"
#include "game/board/TileMovement.hpp"
#include "game/look/BoardTextures.hpp"
#include "game/look/TileLook.hpp"
#include "game/look/TileSquash.hpp"
#include "game/scene/CharacterTextures.hpp"
#include "game/scene/SkinParts.hpp"

namespace Marrowen {

namespace {

engine::MeshRenderer& AddMesh(engine::Node& node, engine::PrimitiveMesh mesh, engine::Color color) {
  auto& renderer = node.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.material.color = color;
  return renderer;
}

// A flat quad lying on the top face of its parent's unit box, hidden until its look is set.
engine::MeshRenderer& AddTopMark(engine::Node& parent, const char* name, float size) {
  engine::Node& mark = parent.AddChild(name);
  mark.SetLocalPosition({0.0f, 0.5f + 0.003f, 0.0f});
  mark.SetLocalRotation(TileLook::FlatOnTop(0));
  mark.SetLocalScale({size, size, 1.0f});
  auto& renderer = AddMesh(mark, engine::PrimitiveMesh::Quad, engine::Color::White());
  renderer.castShadows = false;
  renderer.material.unlit = true;
  renderer.SetEnabled(false);
  return renderer;
}

// A slot: its box takes the taps (both slots and tiles take taps, so a tap anywhere on a side pushes it);
// what shows is a flat mark on its top face, an outline on a side or a recessed cell in the middle.
std::shared_ptr<engine::Node> MakeInputTile(const GameConfig::Look& look) {
  auto slot = std::make_shared<engine::Node>("InputTile");
  slot->SetLocalScale({1.0f, 0.2f, 1.0f});
  Tile& tile = slot->AddComponent<Tile>();
  slot->AddComponent<engine::BoxCollider>();
  slot->AddComponent<TileInputReceiver>().tile = &tile;
  auto& slotLook = slot->AddComponent<SlotLook>();
  slotLook.outlineColor = look.slotOutline;
  slotLook.cellColor = look.cell;
  AddTopMark(*slot, "Look", 1.0f);
  return slot;
}

std::shared_ptr<engine::Node> MakeMovableTile(const GameConfig::Look& look) {
  return MakeMovableTileTemplate(look, TileSkin{});
}

std::shared_ptr<engine::Node> MakeCoin(const GameConfig::Look& look) {
  auto node = std::make_shared<engine::Node>("Coin");
  node->SetLocalScale({0.5f, 0.08f, 0.5f});
  // Its collider is for the sliding tiles only: taps go through it (a coin rising after its collection
  // would otherwise swallow the taps meant for the Top side behind it).
  node->SetLayer(engine::LayerRegistry::kIgnoreRaycast);
  auto& coinMovement = node->AddComponent<CoinMovement>();
  node->AddComponent<Coin>().coinMovement = &coinMovement;
  node->AddComponent<engine::SphereCollider>().radius = 0.5f;
  auto& mesh = AddMesh(*node, engine::PrimitiveMesh::Cylinder, look.coinFace);
  mesh.material.sideColor = look.coinRim;
  return node;
}

}  // namespace

std::array<engine::Color, 4> SideColours(const GameConfig::Look& look, const TileSkin& skin) {
  std::array<engine::Color, 4> sides =
      skin.sides.value_or(std::array<engine::Color, 4>{look.top, look.bottom, look.left, look.right});
  for (engine::Color& c : sides) {
    const float t = skin.tintAmount;
    c = {c.r + (skin.tint.r - c.r) * t, c.g + (skin.tint.g - c.g) * t, c.b + (skin.tint.b - c.b) * t, c.a};
  }
  return sides;
}

std::shared_ptr<engine::Node> MakeMovableTileTemplate(const GameConfig::Look& look, const TileSkin& skin) {
  auto node = std::make_shared<engine::Node>("MovableTile");
  node->SetLocalScale({1.0f, 0.6f, 1.0f});
  Tile& tile = node->AddComponent<Tile>();
  node->AddComponent<engine::KinematicBody>();
  node->AddComponent<engine::BoxCollider>();
  auto& movement = node->AddComponent<TileMovement>();
  movement.tile = &tile;
  movement.deathEffect = MakeDeathEffectTemplate(MakeBurstParticle(look));
  node->AddComponent<TileInputReceiver>().tile = &tile;
  node->AddComponent<TileLook>().palette.sides = SideColours(look, skin);
  auto& squash = node->AddComponent<TileSquash>();
  squash.squashedHeight = look.squashHeight;
  squash.bulgedWidth = look.squashWidth;
  squash.duration = look.squashTime;

  // The look lives on a child, so that the landing squash never touches the collider.
  engine::Node& body = node->AddChild("Body");
  auto& bodyMesh = AddMesh(body, engine::PrimitiveMesh::Cube, engine::Color::White());
  const float bevel = skin.bevel.value_or(look.tileBevel);
  bodyMesh.material.bevel = bevel;
  bodyMesh.SetEnabled(false);
  auto& arrow = AddTopMark(body, "Arrow", skin.markSize);
  arrow.material.texture = skin.mark == "chevrons" ? kChevronsTexture : kArrowTexture;
  arrow.material.color = skin.arrow.value_or(look.arrow);
  AddSkinParts(*node, body, skin, bevel);
  return node;
}

std::shared_ptr<const engine::Node> MakeBurstParticle(const GameConfig::Look& look) {
  auto particle = std::make_shared<engine::Node>("Particle");
  auto& mesh = AddMesh(*particle, engine::PrimitiveMesh::Cube, look.timeBarLate);
  mesh.material.bevel = 0.02f;
  mesh.castShadows = false;
  return particle;
}

SceneTemplates MakeSceneTemplates(const GameConfig::Look& look) {
  return {MakeInputTile(look), MakeMovableTile(look), MakeCoin(look)};
}

}  // namespace Marrowen
