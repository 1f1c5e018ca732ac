// orbul-settings-check FILE...: reads each settings file as the game reads its packed game.json and prints
// what is wrong with it, naming the file and the field ("assets/game.json: board.moveTime must be a number
// from 0.001 to 10"); exits 1 when any file is wrong, 0 (printing nothing) when all are right.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/config/GameConfig.hpp"

namespace {

// The problem without the reader's own "game.json: " prefix: the file's path takes its place.
std::string Problem(const std::string& message) {
  const std::string prefix = "game.json: ";
  return message.compare(0, prefix.size(), prefix) == 0 ? message.substr(prefix.size()) : message;
}

bool Check(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    Marrowen::GameConfig::Parse(text.str());
    return true;
  } catch (const Marrowen::GameConfigError& e) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), Problem(e.what()).c_str());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Checks game settings files (assets/game.json) as the game reads them."};
  std::vector<std::string> files;
  app.add_option("files", files, "The settings files to check")->required();
  CLI11_PARSE(app, argc, argv);
  bool allRight = true;
  for (const std::string& file : files) allRight = Check(file) && allRight;
  return allRight ? 0 : 1;
}
