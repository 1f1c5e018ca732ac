#pragma once
// The extra parts a skin may have on its tile's body: a two-tone band round its lower part and a face on
// its front. They start hidden in the template and show once the tile is dressed, with its body.
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "game/config/CharacterConfig.hpp"

namespace Marrowen {

class SkinParts : public engine::ComponentOf<SkinParts> {
 public:
  // Paths of the parts from the tile's node, e.g. "Body/Band".
  std::vector<std::string> parts;

 protected:
  void OnStart() override;
};

// Adds the skin's band and face under `body` (a unit box of the tile `tile`), and the SkinParts that shows
// them; nothing for a skin without either. `bevel` is the body's.
void AddSkinParts(engine::Node& tile, engine::Node& body, const TileSkin& skin, float bevel);

}  // namespace Marrowen
