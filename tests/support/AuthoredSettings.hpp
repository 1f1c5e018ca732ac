#pragma once
// The authored settings file (assets/game.json, ORBUL_GAME_JSON) as the settings tests read it: its text and
// its JSON tree.
#include <nlohmann/json.hpp>
#include <string>

#include "support/FileContents.hpp"

namespace test_support {

inline std::string AuthoredText() { return ReadFile(ORBUL_GAME_JSON); }

inline nlohmann::json AuthoredJson() { return nlohmann::json::parse(AuthoredText()); }

}  // namespace test_support
