// The character panel in the whole game: opened as the screens open it, a skin bought and selected with taps
// and a drag, the choice kept, and the boards dealt in it from then on, in this launch and the next.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "game/board/Tile.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/CharacterManager.hpp"
#include "game/characters/CharacterScroller.hpp"
#include "game/look/TileLook.hpp"
#include "game/scene/SceneTemplates.hpp"
#include "platform/sqlite/SqlitePreferenceStore.hpp"
#include "support/GameSession.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen::e2e {
namespace {

using test_support::TempFolder;

// Searches depth first, the node itself before its children, and answers the first match, or null
// when the name is nowhere in the subtree. Active state plays no part, so the buttons of a closed
// panel are found too; Shown and Tap therefore check ActiveInHierarchy themselves.
engine::Node* FindNamed(engine::Node& node, const std::string& name) {
  if (node.Name() == name) return &node;
  for (const auto& child : node.Children()) {
    if (engine::Node* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}

// A launch with the character panel at hand: its buttons, a finger's taps and drags.
class Panel {
 public:
  explicit Panel(GameSession& game) : game_(game) {}

  // A node of the panel by name.
  engine::Node* Find(const std::string& name) {
    engine::Node* panel = Named("CharacterSelectionUI");
    return panel ? FindNamed(*panel, name) : nullptr;
  }
  // Scroller and Node dereference what they look up without a check, so the session must be loaded
  // before either is called.
  CharacterScroller& Scroller() { return *game_.engine.GetScene().FindComponent<CharacterScroller>(); }
  engine::Node& Node() { return *Named("CharacterSelectionUI"); }
  bool IsOpen() { return Node().ActiveInHierarchy(); }
  // The screens open and close the panel by its node; the frame after shows it.
  void Open() {
    Node().SetActive(true);
    game_.platform.RunFrame();
  }
  void Close() {
    Node().SetActive(false);
    game_.platform.RunFrame();
  }
  bool Shown(const char* name) {
    engine::Node* node = Find(name);
    return node && node->ActiveInHierarchy();
  }

  // Taps the named button's centre and runs the frame that handles it; false when it is not on screen.
  bool Tap(const char* name) {
    engine::Node* node = Find(name);
    if (!node || !node->ActiveInHierarchy()) return false;
    game_.platform.Tap(node->GetComponent<engine::RectTransform>()->ScreenRect().Center());
    game_.platform.RunFrame();
    return true;
  }
  // A finger's drag across the carousel, one frame per 20 pixels, then the snap to its end.
  void Drag(float fromX, float toX) {
    engine::Input& input = game_.engine.GetInput();
    const float y = 800;
    input.InjectPointerDown({fromX, y});
    game_.platform.RunFrame();
    const float step = toX > fromX ? 20.0f : -20.0f;
    // The product stays at or above zero until x has passed toX, whichever way the finger goes.
    // From 600 to 540 the step is -20: moves land at 580, 560 and 540, and at 520 the product is
    // -400 and ends the loop. When the distance is no multiple of 20 the last move stops short,
    // and the pointer goes up at toX itself.
    for (float x = fromX + step; (toX - x) * step >= 0; x += step) {
      input.InjectPointerMove({x, y});
      game_.platform.RunFrame();
    }
    input.InjectPointerUp({toX, y});
    game_.platform.RunFrame();
    // Lets the carousel come to rest before a caller reads CurrentIndex or starts another drag.
    // The result of the wait is dropped here; the tests assert the index they expect.
    game_.RunUntil([this] { return !Scroller().Snapping(); }, 10);
  }
  // The pointer's way that moves the authored carousel by one character.
  float OneCharacter() const {
    // The distance comes from the settings rather than a fixed pixel count, and shrinks as
    // scrollSpeedFactor grows. A Circle with a factor of 0.5 needs 50 / 0.5 = 100 pixels;
    // otherwise it also scales with characterSpace.
    const CharacterScrollerSettings& s = game_.config.characters.scroller;
    return s.scrollerStyle == ScrollerStyle::Circle ? 50.0f / s.scrollSpeedFactor
                                                    : 10.0f * s.characterSpace / s.scrollSpeedFactor;
  }
  // Runs leftwards, centred on x = 540: when one character takes 100 pixels, the finger goes from
  // 590 to 490. Swapping the ends would drag the other way.
  void DragToNext() { Drag(540 + OneCharacter() * 0.5f, 540 - OneCharacter() * 0.5f); }

 private:
  engine::Node* Named(const std::string& name) {
    for (const auto& root : game_.engine.GetScene().Roots()) {
      if (engine::Node* found = FindNamed(*root, name)) return found;
    }
    return nullptr;
  }

  GameSession& game_;
};

// Every tile of the board just dealt is a clone of the character's template, in its colours.
void ExpectDealtIn(GameSession& game, const std::string& name) {
  const CharacterEntry* entry = nullptr;
  for (const CharacterEntry& e : game.config.characters.list) {
    if (e.name == name) entry = &e;
  }
  // A failed ASSERT leaves this helper, not the test that called it. Both tests call it as their
  // last step, so nothing runs on after a failure.
  ASSERT_NE(entry, nullptr);
  const std::array<engine::Color, 4> sides = SideColours(game.config.look, entry->skin);
  std::size_t tiles = 0;
  for (const auto& handle : game.Spawner().spawnedMovableTiles) {
    const engine::Node* node = handle.Get();
    // Handles whose node is gone are skipped, so the live tiles are counted and checked at the
    // end: without that, a board with no tiles would pass.
    if (!node) continue;
    ++tiles;
    const Character* record = node->GetComponent<Character>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->characterName, name);
    const auto& palette = node->GetComponent<TileLook>()->palette.sides;
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(palette[i].r, sides[i].r) << name << " side " << i;
    EXPECT_NE(node->GetComponent<Tile>()->LayoutPosition, LayoutPosition::None);
  }
  EXPECT_GT(tiles, 0u);
}

TEST(CharacterPanel, ItsCameraAloneShowsTheCarouselOverTheMainViewWhileThePanelIsOpen) {
  GameSession game;
  game.Load();
  ASSERT_TRUE(game.CloseTutorial());
  Panel panel(game);
  engine::Scene& scene = game.engine.GetScene();
  const int layer = game.engine.Layers().NameToLayer("CharacterSelectionUI");
  ASSERT_GE(layer, 0);
  const engine::Camera* main = engine::Camera::Main(scene);
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->Shows(layer)) << "the main camera never shows the carousel";
  const auto* carousel = panel.Scroller().characterScrollerCamera->GetComponent<engine::Camera>();
  ASSERT_NE(carousel, nullptr);
  EXPECT_EQ(carousel->cullingMask, engine::LayerRegistry::Bit(layer));
  // A greater depth and a depth-only clear work together here: the carousel is drawn after the
  // main view, keeps its colours, and is not hidden by its depth values.
  EXPECT_GT(carousel->depth, main->depth);
  EXPECT_EQ(carousel->clearMode, engine::ClearMode::DepthOnly);
  EXPECT_FALSE(panel.IsOpen()) << "built closed";
  EXPECT_FALSE(carousel->IsActiveAndEnabled());

  panel.Open();
  EXPECT_TRUE(carousel->IsActiveAndEnabled());
  EXPECT_EQ(engine::Camera::Main(scene), main) << "the carousel's camera is not the main one";
  EXPECT_EQ(panel.Scroller().listCharacter.size(), game.config.characters.list.size());
  for (const auto& model : panel.Scroller().listCharacter) EXPECT_EQ(model->Layer(), layer);
  // The open panel takes every press, also where no control of its own lies: nothing behind it is tapped.
  const engine::Vec2 screen = game.engine.ScreenSize();
  // Tries the middle of the screen and a spot 20 pixels from the left edge at 90% of the height. A
  // hit on the panel's own node counts as well as one on a descendant.
  for (const engine::Vec2 at : {engine::Vec2{screen.x * 0.5f, screen.y * 0.5f}, engine::Vec2{20, screen.y * 0.9f}}) {
    const engine::Handle<engine::Node> hit = engine::UiRaycast(scene, at);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit.Get() == &panel.Node() || hit->IsDescendantOf(panel.Node())) << hit->Name();
  }

  panel.Close();
  EXPECT_FALSE(carousel->IsActiveAndEnabled());
}

TEST(CharacterPanel, BuyingWithTheExactBalanceAndSelectingDealsTheNextBoardInTheNewSkin) {
  auto store = std::make_unique<engine::MemoryPreferenceStore>();
  // The session takes the store over in the move below, so the plain pointer is fetched first. It
  // must not be used once the session is gone.
  engine::MemoryPreferenceStore* prefs = store.get();
  prefs->SetInt("ORBUL_COINS", 100);
  GameSession game(std::move(store));
  game.Load();
  ASSERT_TRUE(game.CloseTutorial());
  Panel panel(game);
  panel.Open();
  EXPECT_TRUE(panel.Shown("SelectButton")) << "the first character is free";

  panel.DragToNext();
  ASSERT_EQ(panel.Scroller().CurrentIndex(), 1);
  ASSERT_EQ(game.config.characters.list[1].name, "PEBBLE");
  ASSERT_EQ(game.config.characters.list[1].price, 100);
  EXPECT_TRUE(panel.Shown("UnlockButton"));
  EXPECT_TRUE(panel.Shown("PriceTag"));
  ASSERT_TRUE(panel.Tap("UnlockButton"));
  EXPECT_EQ(game.Coins().Coins(), 0);
  EXPECT_EQ(prefs->GetInt("PEBBLE", 0), 1);
  EXPECT_FALSE(panel.Shown("UnlockButton"));

  // Counted after the purchase, so that a flush made by buying cannot stand in for the one that
  // selecting must make.
  const int flushes = prefs->FlushCount();
  ASSERT_TRUE(panel.Tap("SelectButton"));
  EXPECT_EQ(prefs->GetInt(CharacterManager::CURRENT_CHARACTER_KEY, -1), 1);
  EXPECT_GT(prefs->FlushCount(), flushes);
  panel.Close();

  game.Manager().StartGame();
  ASSERT_TRUE(game.RunUntilDealt());
  ExpectDealtIn(game, "PEBBLE");
}

// The second character costs 100, so 99 is the highest balance that must be refused. HasKey is
// stricter than reading the value: even a stored 0 would fail the test.
TEST(CharacterPanel, OneCoinShortShowsTheLockedButtonAndTappingItChangesNothing) {
  auto store = std::make_unique<engine::MemoryPreferenceStore>();
  engine::MemoryPreferenceStore* prefs = store.get();
  prefs->SetInt("ORBUL_COINS", 99);
  GameSession game(std::move(store));
  game.Load();
  ASSERT_TRUE(game.CloseTutorial());
  Panel panel(game);
  panel.Open();
  panel.DragToNext();
  ASSERT_EQ(panel.Scroller().CurrentIndex(), 1);
  EXPECT_TRUE(panel.Shown("LockButton"));
  EXPECT_FALSE(panel.Shown("UnlockButton"));
  EXPECT_FALSE(panel.Shown("SelectButton"));
  const int flushes = prefs->FlushCount();
  panel.Tap("LockButton");
  game.platform.RunFrame();
  EXPECT_EQ(game.Coins().Coins(), 99);
  EXPECT_FALSE(prefs->HasKey("PEBBLE"));
  EXPECT_EQ(prefs->FlushCount(), flushes);
  EXPECT_TRUE(panel.Shown("LockButton"));
}

TEST(CharacterPanel, TheSelectionIsKeptForTheNextLaunch) {
  TempFolder folder;
  const auto file = folder / platform::sqlite::SqlitePreferenceStore::FileName;
  {
    // Both characters are marked as bought up front, so selecting needs no coins. The inner block
    // ends the first session before the second one opens the same file.
    auto store = platform::sqlite::SqlitePreferenceStore::Open(file);
    store->SetInt("PEBBLE", 1);
    store->SetInt("CANDY", 1);
    GameSession game(std::move(store));
    game.Load();
    ASSERT_TRUE(game.CloseTutorial());
    Panel panel(game);
    panel.Open();
    panel.DragToNext();
    panel.DragToNext();
    ASSERT_EQ(panel.Scroller().CurrentIndex(), 2);
    ASSERT_TRUE(panel.Tap("SelectButton"));
  }
  GameSession next(platform::sqlite::SqlitePreferenceStore::Open(file));
  next.Load();
  // Checked before the panel opens: loading alone must apply the stored choice, without the
  // carousel being shown.
  EXPECT_EQ(next.Setting().movableTileTemplate->Name(), "CANDY");
  Panel panel(next);
  panel.Open();
  EXPECT_EQ(panel.Scroller().CurrentIndex(), 2) << "the carousel opens on the selection";
  panel.Close();
  next.Manager().StartGame();
  ASSERT_TRUE(next.RunUntilDealt());
  ExpectDealtIn(next, "CANDY");
}

}  // namespace
}  // namespace Marrowen::e2e
