#pragma once
// The record a character template carries: its place in the character list, its name (also its preference
// key, upper case), its price in coins and whether it is free. A free character is always unlocked; any
// other one once the integer 1 is stored under its name.
#include <cstdint>
#include <string>

#include "engine/scene/Component.hpp"
#include "game/records/PreferenceKeys.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {

class Character : public engine::ComponentOf<Character> {
 public:
  std::int32_t characterSequenceNumber = 0;
  std::string characterName;
  std::int32_t price = 0;
  bool isFree = false;
  // What the panel calls it, in both languages.
  LocalText title;

  bool IsUnlocked() const;
  // Buys the character when it is locked and the balance covers its price; true when it is unlocked
  // afterwards. Nothing is spent for a free or already unlocked character.
  bool Unlock();

  // The upper-case form of a name (ASCII letters only; other bytes stay as they are).
  static std::string UpperCase(std::string name) { return PreferenceKeys::CharacterKey(std::move(name)); }

 protected:
  void OnCreate() override;
};

}  // namespace Marrowen
