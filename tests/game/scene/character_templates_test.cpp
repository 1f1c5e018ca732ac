// The character templates: each a full movable tile in its skin, built by the same builder as the board's
// own tile template, with the Character record of its place in the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/board/Tile.hpp"
#include "game/board/TileInputReceiver.hpp"
#include "game/board/TileMovement.hpp"
#include "game/characters/Character.hpp"
#include "game/look/BoardTextures.hpp"
#include "game/look/TileLook.hpp"
#include "game/look/TileSquash.hpp"
#include "game/scene/CharacterSelectionScene.hpp"
#include "game/scene/CharacterTextures.hpp"
#include "game/scene/SceneTemplates.hpp"
#include "game/scene/SkinParts.hpp"
#include "support/AuthoredSettings.hpp"

namespace Marrowen {
namespace {

using test_support::AuthoredText;

GameConfig AuthoredConfig() { return GameConfig::Parse(AuthoredText()); }

std::vector<std::type_index> KindsOf(const engine::Node& node) {
  std::vector<std::type_index> kinds;
  for (const auto& component : node.Components()) {
    const engine::Component& each = *component;  // typeid of a plain reference: no evaluation in the operand
    kinds.emplace_back(typeid(each));
  }
  return kinds;
}

TEST(CharacterTemplates, EachIsTheBoardsMovableTileInItsSkinWithItsRecord) {
  const GameConfig config = AuthoredConfig();
  const std::vector<NodeTemplate> templates = MakeCharacterTemplates(config);
  ASSERT_EQ(templates.size(), config.characters.list.size());
  const NodeTemplate board = MakeSceneTemplates(config.look).movableTile;
  std::vector<std::type_index> tileKinds = KindsOf(*board);

  for (std::size_t i = 0; i < templates.size(); ++i) {
    const engine::Node& node = *templates[i];
    const CharacterEntry& entry = config.characters.list[i];
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(node.Name(), entry.name);
    // The tile's components in the same order, then the skin's parts and the record.
    std::vector<std::type_index> kinds = KindsOf(node);
    ASSERT_GE(kinds.size(), tileKinds.size());
    EXPECT_TRUE(std::equal(tileKinds.begin(), tileKinds.end(), kinds.begin()));
    EXPECT_EQ(kinds.back(), std::type_index(typeid(Character)));
    const auto* movement = node.GetComponent<TileMovement>();
    ASSERT_NE(movement, nullptr);
    EXPECT_NE(movement->deathEffect, nullptr);
    EXPECT_NE(node.GetComponent<engine::KinematicBody>(), nullptr);
    EXPECT_NE(node.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(node.GetComponent<TileInputReceiver>(), nullptr);
    EXPECT_NE(node.GetComponent<TileSquash>(), nullptr);
    EXPECT_NE(node.GetComponent<Tile>(), nullptr);

    const Character& record = *node.GetComponent<Character>();
    EXPECT_EQ(record.characterSequenceNumber, static_cast<int>(i));
    EXPECT_EQ(record.characterName, entry.name);
    EXPECT_EQ(record.price, entry.price);
    EXPECT_EQ(record.isFree, entry.isFree);
    EXPECT_EQ(record.title.english, entry.title.english);

    const std::array<engine::Color, 4> sides = SideColours(config.look, entry.skin);
    const auto& palette = node.GetComponent<TileLook>()->palette.sides;
    for (std::size_t s = 0; s < 4; ++s) EXPECT_EQ(palette[s].g, sides[s].g) << "side " << s;

    const engine::Node* body = node.Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->GetComponent<engine::MeshRenderer>()->material.bevel,
                    entry.skin.bevel.value_or(config.look.tileBevel));
    const engine::Node* arrow = node.Find("Body/Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetComponent<engine::MeshRenderer>()->material.texture,
              entry.skin.mark == "chevrons" ? kChevronsTexture : kArrowTexture);
    // The parts start hidden and show with the body.
    EXPECT_EQ(node.Find("Body/Band") != nullptr, entry.skin.band.a > 0);
    EXPECT_EQ(node.Find("Body/Face") != nullptr, entry.skin.face);
    for (const char* part : {"Body/Band", "Body/Face"}) {
      if (const engine::Node* p = node.Find(part)) {
        EXPECT_FALSE(p->GetComponent<engine::MeshRenderer>()->Enabled()) << part;
      }
    }
    const auto* parts = node.GetComponent<SkinParts>();
    EXPECT_EQ(parts != nullptr, entry.skin.band.a > 0 || entry.skin.face);
  }
  // The first skin leaves everything to the authored look: it is the board's own tile.
  EXPECT_EQ(templates[0]->GetComponent<TileLook>()->palette.sides[0].r, config.look.top.r);
}

}  // namespace
}  // namespace Marrowen
