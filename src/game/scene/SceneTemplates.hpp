#pragma once
// The node templates of the game scene: input slot, movable tile, board coin and the tiles' death effect.
#include <memory>

#include "engine/scene/Node.hpp"
#include "game/scene/GameConfig.hpp"

namespace Marrowen {

struct SceneTemplates {
  std::shared_ptr<const engine::Node> inputTile;
  std::shared_ptr<const engine::Node> movableTile;
  std::shared_ptr<const engine::Node> coin;
};

SceneTemplates MakeSceneTemplates(const GameConfig::Look& look);
// One particle of a failed tile's burst.
std::shared_ptr<const engine::Node> MakeBurstParticle(const GameConfig::Look& look);

}  // namespace Marrowen
