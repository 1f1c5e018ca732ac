/*
 * Stores which character is selected and hands its template to the board. OnCreate reads the
 * stored index, brings it into the list's range and passes that entry's record to SelectCharacter,
 * the same path a choice in the carousel takes. With nothing stored, the board keeps the template
 * it has.
 */
#include "game/characters/CharacterManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/board/Tile.hpp"
#include "game/characters/Character.hpp"

namespace Marrowen {

std::int32_t CharacterManager::CurrentCharacterIndex() {
  return engine::Engine::Current().Prefs().GetInt(CURRENT_CHARACTER_KEY, 0);
}

void CharacterManager::SetCurrentCharacterIndex(std::int32_t index) {
  engine::PreferenceStore& prefs = engine::Engine::Current().Prefs();
  prefs.SetInt(CURRENT_CHARACTER_KEY, index);
  prefs.Flush();
}

void CharacterManager::OnCreate() {
  if (!GetEngine().Prefs().HasKey(CURRENT_CHARACTER_KEY)) return;
  const auto count = static_cast<std::int32_t>(characters.size());
  const std::int32_t stored = CurrentCharacterIndex();
  if (count == 0) {
    engine::Log::Warning("Stored character {0} cannot be applied: the character list is empty", stored);
    return;
  }
  // A stored index from a longer list (or a damaged store) picks the nearest character that exists.
  const std::int32_t index = std::clamp(stored, 0, count - 1);
  // With four characters, a stored 7 becomes 3 and a stored -1 becomes 0.
  if (index != stored) {
    engine::Log::Warning("Stored character {0} is outside the character list (0 to {1}); character {2} is used", stored,
                         count - 1, index);
  }
  const engine::Node* chosen = characters[static_cast<std::size_t>(index)].get();
  const Character* record = chosen ? chosen->GetComponent<Character>() : nullptr;
  if (!record) {
    engine::Log::Error("There is no Character component in this GameObject: {0}", chosen ? chosen->Name() : "(none)");
    return;
  }
  SelectCharacter(*record);
}

void CharacterManager::SelectCharacter(const Character& character) {
  SetCurrentCharacterIndex(character.characterSequenceNumber);
  const std::int32_t index = character.characterSequenceNumber;
  // The template is looked up by sequence number rather than taken from the record's own node,
  // because the carousel passes the record of a clone. That number must therefore equal the
  // character's place in the list.
  const engine::Node* chosen = index >= 0 && static_cast<std::size_t>(index) < characters.size()
                                   ? characters[static_cast<std::size_t>(index)].get()
                                   : nullptr;
  // The board deals movable tiles from this template, so one without a Tile is refused and the
  // board keeps its present one.
  if (!chosen || !chosen->GetComponent<Tile>()) {
    engine::Log::Error("There is no Tile component in this gameObject: {0}", character.GetNode().Name());
    return;
  }
  BoardSetting* setting = boardSetting.Get();
  if (!setting) return;
  setting->SetMovableTileTemplate(characters[static_cast<std::size_t>(index)]);
}

}  // namespace Marrowen
