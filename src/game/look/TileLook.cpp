/*
 * Dresses tiles and slots once, on start, from the LayoutPosition of the Tile on the same node.
 * TileLook colours the body by side and turns the arrow to the slide direction; SlotLook picks a
 * cell or outline texture. A missing child or renderer is skipped, and a later change of
 * LayoutPosition is not followed.
 */
#include "game/look/TileLook.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "game/board/Tile.hpp"
#include "game/look/BoardTextures.hpp"

namespace Marrowen {

namespace {

void Show(engine::Node* node) {
  if (!node) return;
  if (auto* renderer = node->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(true);
}

}  // namespace

// The array order is Top, Bottom, Left, Right; other positions, Middle included, get white.
engine::Color SidePalette::Of(LayoutPosition side) const {
  switch (side) {
    case LayoutPosition::Top:
      return sides[0];
    case LayoutPosition::Bottom:
      return sides[1];
    case LayoutPosition::Left:
      return sides[2];
    case LayoutPosition::Right:
      return sides[3];
    default:
      return engine::Color::White();
  }
}

float TileLook::ArrowTurn(LayoutPosition side) {
  switch (side) {
    case LayoutPosition::Left:
      return 90;  // slides towards +x
    case LayoutPosition::Right:
      return -90;  // towards -x
    case LayoutPosition::Top:
      return 180;  // towards -z
    default:
      return 0;  // Bottom: towards +z
  }
}

// The right-hand factor applies first: the tilt takes +y to +z, then the turn swings it about the
// vertical. For Left, a turn of 90 takes +z on to +x.
engine::Quat TileLook::FlatOnTop(float turn) {
  return engine::Quat::AxisAngle({0, 1, 0}, turn) * engine::Quat::AxisAngle({1, 0, 0}, 90);
}

void TileLook::OnStart() {
  const Tile* tile = GetComponent<Tile>();
  if (!tile) return;
  engine::Node* body = GetNode().Find("Body");
  if (body) {
    if (auto* renderer = body->GetComponent<engine::MeshRenderer>()) {
      const engine::Color colour = palette.Of(tile->LayoutPosition);
      renderer->material.color = colour;
    }
    // Shown after colouring, so a renderer that starts disabled never appears in its old colour.
    Show(body);
  }
  if (engine::Node* arrow = GetNode().Find("Body/Arrow")) {
    arrow->SetLocalRotation(FlatOnTop(ArrowTurn(tile->LayoutPosition)));
    Show(arrow);
  }
}

void SlotLook::OnStart() {
  const Tile* tile = GetComponent<Tile>();
  engine::Node* look = GetNode().Find("Look");
  if (!tile || !look) return;
  if (auto* renderer = look->GetComponent<engine::MeshRenderer>()) {
    const bool middle = tile->LayoutPosition == LayoutPosition::Middle;
    renderer->material.texture = middle ? kCellTexture : kSlotOutlineTexture;
    renderer->material.color = middle ? cellColor : outlineColor;
  }
  Show(look);
}

}  // namespace Marrowen
