#pragma once
// The character list and the selection: the selected character's template is the one the board deals
// movable tiles from. The selection is kept in the preference store under CURRENT_CHARACTER_KEY and applied
// again when the manager is created.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/records/PreferenceKeys.hpp"

namespace Marrowen {

class Character;

class CharacterManager : public engine::ComponentOf<CharacterManager> {
 public:
  static constexpr const char* CURRENT_CHARACTER_KEY = PreferenceKeys::kCurrentCharacter;

  // Character templates in list order: each root carries a Character and a Tile.
  std::vector<NodeTemplate> characters;
  engine::Handle<Marrowen::BoardSetting> boardSetting;

  // The stored index, 0 when none is stored.
  static std::int32_t CurrentCharacterIndex();
  // Stores the index and flushes the store.
  static void SetCurrentCharacterIndex(std::int32_t index);

  // Makes the character's template the board's movable-tile template and stores its index.
  void SelectCharacter(const Character& character);

 protected:
  void OnCreate() override;
};

}  // namespace Marrowen
