#include "game/scene/SceneTemplates.hpp"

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

namespace Marrowen {

namespace {

void AddMesh(engine::Node& node, engine::PrimitiveMesh mesh, engine::Color color) {
  auto& renderer = node.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.material.color = color;
}

// A flat slot; both slots and tiles take taps, so a tap anywhere on a side pushes it.
std::shared_ptr<engine::Node> MakeInputTile() {
  auto slot = std::make_shared<engine::Node>("InputTile");
  slot->SetLocalScale({1.0f, 0.2f, 1.0f});
  Tile& tile = slot->AddComponent<Tile>();
  slot->AddComponent<engine::BoxCollider>();
  slot->AddComponent<TileInputReceiver>().tile = &tile;
  AddMesh(*slot, engine::PrimitiveMesh::Cube, {0.86f, 0.88f, 0.93f, 1.0f});
  return slot;
}

std::shared_ptr<engine::Node> MakeMovableTile() {
  auto node = std::make_shared<engine::Node>("MovableTile");
  node->SetLocalScale({1.0f, 0.6f, 1.0f});
  Tile& tile = node->AddComponent<Tile>();
  node->AddComponent<engine::KinematicBody>();
  node->AddComponent<engine::BoxCollider>();
  auto& movement = node->AddComponent<TileMovement>();
  movement.tile = &tile;
  movement.deathEffect = MakeDeathEffectTemplate();
  node->AddComponent<TileInputReceiver>().tile = &tile;
  AddMesh(*node, engine::PrimitiveMesh::Cube, {0.98f, 0.55f, 0.32f, 1.0f});
  return node;
}

std::shared_ptr<engine::Node> MakeCoin() {
  auto node = std::make_shared<engine::Node>("Coin");
  node->SetLocalScale({0.5f, 0.08f, 0.5f});
  // Its collider is for the sliding tiles only: taps go through it (a coin rising after its collection
  // would otherwise swallow the taps meant for the Top side behind it).
  node->SetLayer(engine::LayerRegistry::kIgnoreRaycast);
  auto& coinMovement = node->AddComponent<CoinMovement>();
  node->AddComponent<Coin>().coinMovement = &coinMovement;
  node->AddComponent<engine::SphereCollider>().radius = 0.5f;
  AddMesh(*node, engine::PrimitiveMesh::Cylinder, {1.0f, 0.82f, 0.2f, 1.0f});
  return node;
}

}  // namespace

SceneTemplates MakeSceneTemplates() { return {MakeInputTile(), MakeMovableTile(), MakeCoin()}; }

}  // namespace Marrowen
