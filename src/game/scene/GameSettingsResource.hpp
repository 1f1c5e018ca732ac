#pragma once
// The authored game settings (assets/game.json) are packed into the program as a resource of this name by
// the orbul_game_settings library.
#include "engine/storage/Resources.hpp"

namespace Marrowen {

inline constexpr const char* kGameSettingsResource = "game.json";

void RegisterGameSettings(engine::Resources& resources);

}  // namespace Marrowen
