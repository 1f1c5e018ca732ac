/*
 * Builds a small "Game" scene in code, with sound, coins, board setting, character templates and
 * the scroller panel, and drives it with simulated pointer input. The constructor only registers
 * Build as the scene's factory, so a test can still adjust the fixture's fields before Load runs
 * it. Build copies those fields into the components and keeps raw pointers to the nodes and
 * components of the scene it has just made. The input helpers then advance the platform frame by
 * frame, so that pointer events are handled in order.
 */
#include "CharacterScene.hpp"

#include "engine/audio/AudioPlayer.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/board/Tile.hpp"
#include "game/board/TileInputReceiver.hpp"

namespace Marrowen::testing {

namespace {

constexpr int kCharacterSceneRate = 8000;

// 240000 samples of one channel at 8000 per second last 30 seconds, so a sound started by a test
// is still playing many frames later.
SoundSlot LongSlot() {
  auto clip = std::make_shared<engine::AudioClip>("long", kCharacterSceneRate, 1,
                                                  std::vector<float>(kCharacterSceneRate * 30, 0.01f));
  return std::make_shared<Sound>(Sound{clip});
}

// Both anchors sit on the same corner of the parent, so sizeDelta is the full size and the
// position is an offset from that corner, not from the screen. It adds the RectTransform itself,
// so call it once per node.
engine::RectTransform& Place(engine::Node& node, engine::Vec2 centre, engine::Vec2 size) {
  auto& rect = node.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.anchoredPosition = centre;
  rect.sizeDelta = size;
  return rect;
}

engine::Button& AddButton(engine::Node& parent, const char* name, engine::Vec2 centre) {
  engine::Node& node = parent.AddChild(name);
  Place(node, centre, {400, 150});
  node.AddComponent<engine::Image>();
  return node.AddComponent<engine::Button>();
}

engine::Label& AddLabel(engine::Node& parent, const char* name, engine::Vec2 centre) {
  engine::Node& node = parent.AddChild(name);
  Place(node, centre, {300, 80});
  return node.AddComponent<engine::Label>();
}

}  // namespace

// The result is a free-standing node owned by the shared pointer, not part of a scene. Clearing
// withTile or withCharacter yields an incomplete template for tests that need one.
NodeTemplate MakeTemplate(const CharacterRecipe& recipe, std::int32_t sequence) {
  auto node = std::make_shared<engine::Node>(recipe.name);
  node->SetLocalScale({1.0f, 0.6f, 1.0f});
  if (recipe.withTile) {
    Tile& tile = node->AddComponent<Tile>();
    node->AddComponent<TileInputReceiver>().tile = &tile;
  }
  node->AddComponent<engine::BoxCollider>();
  if (recipe.withCharacter) {
    auto& record = node->AddComponent<Character>();
    record.characterSequenceNumber = sequence;
    record.characterName = recipe.name;
    record.price = recipe.price;
    record.isFree = recipe.isFree;
    record.title = {"角色" + std::to_string(sequence), "Character " + std::to_string(sequence)};
  }
  engine::Node& body = node->AddChild("Body");
  body.AddComponent<engine::MeshRenderer>();
  return node;
}

CharacterSceneTest::CharacterSceneTest() {
  auto store = std::make_unique<engine::MemoryPreferenceStore>();
  // The raw pointer must be taken before the move, which empties the unique_ptr; it stays valid
  // only while the engine keeps this store.
  prefs = store.get();
  engine.SetPrefs(std::move(store));
  defaultTile = MakeTemplate({"DEFAULT", 0, true}, 0);
  engine.Scenes().Register("Game", [this](engine::Scene& scene) { Build(scene); });
}

void CharacterSceneTest::Load() {
  // A list set by the test is kept; otherwise five entries are made, priced 0, 100, 200, 300 and
  // 400, with only the first one free.
  if (characters.empty()) {
    for (int i = 0; i < 5; ++i) characters.push_back({"char" + std::to_string(i), 100 * i, i == 0});
  }
  engine.Scenes().LoadScene("Game");
  platform.RunFrame();
}

void CharacterSceneTest::Build(engine::Scene& scene) {
  engine::Node& soundNode = scene.CreateNode("Sound");
  auto& sound = soundNode.AddComponent<SoundManager>();
  sound.sfxSource = &soundNode.AddChild("Effects").AddComponent<engine::AudioPlayer>();
  sound.tick = LongSlot();
  sound.unlock = LongSlot();
  sound.clickSound = LongSlot();
  scene.CreateNode("Coins").AddComponent<CoinManager>().initialCoins = initialCoins;

  auto& setting = scene.CreateNode("Board").AddComponent<BoardSetting>();
  setting.movableTileTemplate = defaultTile;
  setting_ = &setting;

  auto& manager = scene.CreateNode("CharacterManager").AddComponent<CharacterManager>();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    // The index doubles as the sequence number, so a template's position in the list and its
    // record agree.
    manager.characters.push_back(MakeTemplate(characters[i], static_cast<std::int32_t>(i)));
  }
  manager.boardSetting = &setting;
  manager_ = &manager;

  engine::Node& panel = scene.CreateNode("Panel");
  panel.AddComponent<engine::RectTransform>().Stretch();
  panel_ = &panel;
  engine::Node& carousel = panel.AddChild("Carousel");
  carousel.SetLocalPosition({0, -40, 0});
  engine::Node& cameraNode = carousel.AddChild("Camera");
  cameraNode.SetLocalPosition({0, 1, -12});
  auto& camera = cameraNode.AddComponent<engine::Camera>();
  camera.depth = 10;
  // Clearing depth alone keeps the picture already drawn, and the mask limits this camera to the
  // scroller's own layer, so the characters appear over the rest.
  camera.clearMode = engine::ClearMode::DepthOnly;
  camera.cullingMask = engine::LayerRegistry::Bit(engine.Layers().Define(CharacterScroller::kLayerName));
  camera.orthographicSize = 4;

  auto& s = carousel.AddChild("Scroller").AddComponent<CharacterScroller>();
  s.characterScrollerCamera = &cameraNode;
  s.scrollerStyle = style;
  s.characterScrollerRadius = radius;
  s.characterSpace = space;
  s.moveForwardAmount = forward;
  s.scrollSpeedFactor = speedFactor;
  s.rotateSpeed = rotateSpeed;
  s.resetRotateSpeed = resetRotateSpeed;
  s.snapTime = snapTime;
  s.originalRotation = originalRotation;
  s.characterManager = &manager;
  s.totalCoins = &AddLabel(panel, "Coins", {900, 100});
  s.priceText = &AddLabel(panel, "Price", {540, 1400});
  engine::Node& tag = panel.AddChild("PriceTag");
  Place(tag, {540, 1300}, {200, 80});
  s.priceImg = &tag.AddComponent<engine::Image>();
  s.characterTitle = &AddLabel(panel, "Name", {540, 1200});
  s.selectButon = &AddButton(panel, "Select", {300, 1600});
  s.unlockButton = &AddButton(panel, "Unlock", {540, 1600});
  s.lockButton = &AddButton(panel, "Lock", {780, 1600});
  // The caption is a child of the 400 by 150 button, so {200, 75} is the button's middle.
  s.selectCaption = &AddLabel(s.selectButon->GetNode(), "Caption", {200, 75});
  s.selectText = {"选择", "Select"};
  s.inUseText = {"使用中", "In use"};
  s.inUseFace = {0.2f, 0.4f, 0.9f, 0.16f};
  s.inUseCaption = {0.1f, 0.2f, 0.6f, 1};
  engine::Node& celebration = panel.AddChild("Unlocked");
  Place(celebration, {540, 400}, {600, 110});
  // The image must not take pointer hits meant for what lies beneath it while the celebration
  // shows.
  celebration.AddComponent<engine::Image>().raycastTarget = false;
  celebration.SetActive(false);
  s.unlockCelebration = &celebration;
  scroller_ = &s;
  // Switched last, once the references are set, so a test can start with the whole panel inactive
  // and activate it later.
  panel.SetActive(panelActive);
}

void CharacterSceneTest::Press(float x, float y) {
  engine.GetInput().InjectPointerDown({x, y});
  platform.RunFrame();
}

void CharacterSceneTest::MoveTo(float x, float y) {
  engine.GetInput().InjectPointerMove({x, y});
  platform.RunFrame();
}

void CharacterSceneTest::Release(float x, float y) {
  engine.GetInput().InjectPointerUp({x, y});
  platform.RunFrame();
}

// The last step is shortened to land exactly on toX: from 500 to 300 in steps of 80 the pointer
// visits 420, 340 and 300. Equal ends give a press and release without a move. stepPixels must be
// positive, or the loop never ends.
void CharacterSceneTest::Drag(float fromX, float toX, float stepPixels) {
  Press(fromX);
  const float direction = toX > fromX ? 1.0f : -1.0f;
  float x = fromX;
  while ((toX - x) * direction > 0) {
    x += direction * std::min(stepPixels, (toX - x) * direction);
    MoveTo(x);
  }
  Release(toX);
}

void CharacterSceneTest::Tap(const engine::Button& button) {
  const auto* rect = button.GetNode().GetComponent<engine::RectTransform>();
  // A failed ASSERT leaves only this helper; the calling test carries on unless it checks for a
  // fatal failure.
  ASSERT_NE(rect, nullptr);
  platform.Tap(rect->ScreenRect().Center());
  platform.RunFrame();
}

// Fails when the scroller is still snapping after maxFrames, so a snap that never settles cannot
// hang the test.
void CharacterSceneTest::RunUntilSnapped(int maxFrames) {
  ASSERT_TRUE(platform.RunUntil([this] { return !scroller().Snapping(); }, maxFrames));
}

}  // namespace Marrowen::testing
