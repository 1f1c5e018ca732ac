#pragma once
// The authored settings file (assets/game.json) as the settings tests read it: its text and its JSON tree.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace Marrowen {

inline std::string AuthoredText() {
  std::ifstream in(ORBUL_GAME_JSON);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline nlohmann::json AuthoredJson() { return nlohmann::json::parse(AuthoredText()); }

}  // namespace Marrowen
