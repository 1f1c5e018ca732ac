// Which Tile a tap receiver and a tile's movement refer to once their node is cloned: the Tile on their own
// node first, whatever the copied reference points at.
#include "BoardSceneFixture.hpp"

namespace Marrowen::testing {
namespace {

class TileReferences : public BoardSceneTest {
 protected:
  // A live tile whose receiver and movement were authored pointing at `target` (its own Tile when null).
  // Built inactive, so that the references are in place when the components are created.
  engine::Node& LiveTile(const char* name, Tile* target = nullptr) {
    engine::Node& node = engine.GetScene().CreateNode(name);
    node.SetActive(false);
    Tile& own = node.AddComponent<Tile>();
    node.AddComponent<TileInputReceiver>().tile = target ? target : &own;
    node.AddComponent<TileMovement>().tile = target ? target : &own;
    node.SetActive(true);
    return node;
  }
  static Tile* ReceiverTile(const engine::Node& node) { return node.GetComponent<TileInputReceiver>()->tile.Get(); }
  static Tile* MovementTile(const engine::Node& node) { return node.GetComponent<TileMovement>()->tile.Get(); }
};

TEST_F(TileReferences, CloneOfALiveTileUsesItsOwnTile) {
  engine::Node& original = LiveTile("Original");
  engine::Node& clone = engine.GetScene().Instantiate(original, {1, 0, 1});
  Tile* own = clone.GetComponent<Tile>();
  ASSERT_NE(nullptr, own);
  ASSERT_NE(original.GetComponent<Tile>(), own);
  EXPECT_EQ(own, ReceiverTile(clone));
  EXPECT_EQ(own, MovementTile(clone));
  EXPECT_EQ(original.GetComponent<Tile>(), ReceiverTile(original)) << "the original keeps its reference";
}

TEST_F(TileReferences, OwnTileWinsOverAReferenceToAnotherLiveTile) {
  engine::Node& other = LiveTile("Other");
  engine::Node& node = LiveTile("Tile", other.GetComponent<Tile>());
  EXPECT_EQ(node.GetComponent<Tile>(), ReceiverTile(node));
  EXPECT_EQ(node.GetComponent<Tile>(), MovementTile(node));
}

TEST_F(TileReferences, NodeWithoutATileKeepsItsAuthoredReference) {
  engine::Node& target = LiveTile("Target");
  engine::Node& button = engine.GetScene().CreateNode("Button");
  button.SetActive(false);
  button.AddComponent<TileInputReceiver>().tile = target.GetComponent<Tile>();
  button.AddComponent<TileMovement>().tile = target.GetComponent<Tile>();
  button.SetActive(true);
  EXPECT_EQ(target.GetComponent<Tile>(), ReceiverTile(button));
  EXPECT_EQ(target.GetComponent<Tile>(), MovementTile(button));
}

TEST_F(TileReferences, ReceiverOnAChildOfATemplateTakesTheClonesTile) {
  engine::Node prototype("Tile");
  Tile& templateTile = prototype.AddComponent<Tile>();
  engine::Node& hitArea = prototype.AddChild("HitArea");
  hitArea.AddComponent<TileInputReceiver>().tile = &templateTile;

  engine::Node& clone = engine.GetScene().Instantiate(prototype, {0, 0, 0});
  engine::Node& clonedHitArea = *clone.Find("HitArea");
  EXPECT_EQ(clone.GetComponent<Tile>(), ReceiverTile(clonedHitArea));
}

}  // namespace
}  // namespace Marrowen::testing
