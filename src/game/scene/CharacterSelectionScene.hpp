#pragma once
// The character panel of the game scene: a carousel of every character's tile, turning in its own view over
// the game, with the coin balance, the centred character's name, colours and price, the select, unlock and
// locked buttons and a close button. The screens open it (the panel's node) and close it (its close button);
// it is built closed.
//
// The carousel's models are on the render layer "CharacterSelectionUI": only the carousel's camera shows
// that layer (no other camera of the scene does), and that camera is part of the panel, so it draws over the
// main view (a higher depth, clearing depth only) exactly while the panel is open.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/characters/CharacterManager.hpp"
#include "game/characters/CharacterScroller.hpp"
#include "game/config/GameConfig.hpp"

namespace Marrowen {

struct CharacterSelectionHandles {
  engine::Handle<engine::Node> characterSelectionUI;  // the panel: inactive until the screens open it
  engine::Handle<engine::Button> closeButton;         // the screens close the panel when it is pressed
  engine::Handle<CharacterScroller> scroller;
  engine::Handle<CharacterManager> characterManager;
};

// Every character of the settings as a template: a movable tile in the character's skin with its Character
// record, in list order.
std::vector<NodeTemplate> MakeCharacterTemplates(const GameConfig& config);

// Builds the panel under `uiParent` (inactive), the character manager (a root node of the scene, applying
// the stored selection to `boardSetting` when the scene is created) and the carousel's camera and layer.
CharacterSelectionHandles BuildCharacterSelection(engine::Node& uiParent, const GameConfig& config,
                                                  BoardSetting& boardSetting);

// Shows the colours of the carousel's centred character, Top, Bottom, Left, Right, on four images.
class SkinSwatches : public engine::ComponentOf<SkinSwatches> {
 public:
  engine::Handle<CharacterScroller> scroller;
  std::array<engine::Handle<engine::Image>, 4> swatches;

 protected:
  void OnUpdate() override;
};

}  // namespace Marrowen
