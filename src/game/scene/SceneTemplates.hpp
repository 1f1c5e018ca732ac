#pragma once
// The node templates of the game scene: input slot, movable tile, board coin and the tiles' death effect.
#include <array>
#include <memory>

#include "engine/scene/Node.hpp"
#include "game/config/GameConfig.hpp"

namespace Marrowen {

struct SceneTemplates {
  std::shared_ptr<const engine::Node> inputTile;
  std::shared_ptr<const engine::Node> movableTile;
  std::shared_ptr<const engine::Node> coin;
};

SceneTemplates MakeSceneTemplates(const GameConfig::Look& look);
// A movable tile dressed in a skin (what the skin leaves out comes from `look`): the board's template and
// every character's.
std::shared_ptr<engine::Node> MakeMovableTileTemplate(const GameConfig::Look& look, const TileSkin& skin);
// A skin's four side colours (Top, Bottom, Left, Right), tint applied.
std::array<engine::Color, 4> SideColours(const GameConfig::Look& look, const TileSkin& skin);
// One particle of a failed tile's burst.
std::shared_ptr<const engine::Node> MakeBurstParticle(const GameConfig::Look& look);

}  // namespace Marrowen
