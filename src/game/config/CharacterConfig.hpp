#pragma once
// The characters section of assets/game.json: the carousel's settings and every character with the look of
// its skin. Read by GameConfig::Parse; every error names the field.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector.hpp"
#include "engine/render/Color.hpp"
#include "game/records/ScrollerSettings.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {

class Fields;

// How a movable tile looks. Every skin keeps a colour per side and the arrow mark on the top face, so the
// sides read apart by colour and without it. What a skin leaves out comes from the authored look (the
// side colours, the arrow's colour, the bevel).
struct TileSkin {
  std::optional<std::array<engine::Color, 4>> sides;  // Top, Bottom, Left, Right
  // Each side's colour mixed this far towards `tint` (a pastel or a dusk version of the sides).
  engine::Color tint = engine::Color::White();
  float tintAmount = 0;
  std::optional<engine::Color> arrow;
  std::string mark = "arrow";  // the arrow's drawing: "arrow" or "chevrons"
  float markSize = 0.62f;      // of the top face's width
  std::optional<float> bevel;  // world units (up to half the tile: a sphere-ish tile)
  // A two-tone body: the lower part of the tile in this colour (none when clear), this share of its height.
  engine::Color band = engine::Color::Clear();
  float bandHeight = 0.4f;
  // A face on the tile's front (the side facing the player): two eyes and a smile in this colour.
  bool face = false;
  engine::Color faceColor = engine::Color::White();
};

struct CharacterEntry {
  std::string name;  // upper case; also the character's preference key
  LocalText title;
  int price = 0;
  bool isFree = false;
  TileSkin skin;
};

struct CharacterConfig {
  CharacterScrollerSettings scroller;  // the carousel's record, its defaults the component's
  std::vector<CharacterEntry> list;

  // Reads root.characters.
  static CharacterConfig Read(const Fields& root);
};

}  // namespace Marrowen
