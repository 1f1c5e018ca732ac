// Describing one frame of a game-sized scene: a camera, a light and contact shadows, 60 meshes (a board's
// slab, cells, side slots, tiles and coins, some nested under holders) and a UI of 30 elements (panels,
// images with edges and shadows, a filled bar, buttons, one of them held, and labels of a small font).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/text/FontWriter.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiGroup.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace {

using namespace engine;

// Digits and capitals, half an em wide each.
std::shared_ptr<const Font> MakeFont() {
  // The space is in the set because labels such as "BEST 5678" and "PLAY 0" contain one.
  const std::string characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
  FontData data;
  data.ascent = 0.8f;
  data.descent = 0.2f;
  data.lineHeight = 1.25f;
  data.atlasPixelsPerUnit = 16;
  data.atlasPixelsPerEm = 64;
  data.atlas.format = PixelFormat::R8;
  data.atlas.width = 64;
  data.atlas.height = 64;
  // R8 takes one byte a pixel, so 64 x 64 is 4,096 bytes. They are all the same value: the glyphs
  // have no shapes, which is enough where text is laid out but never rasterised.
  data.atlas.pixels.assign(64 * 64, 128);
  for (char c : characters) {
    Glyph glyph;
    glyph.codepoint = static_cast<unsigned char>(c);
    glyph.advance = 0.5f;
    // A space advances the pen by its half em but is given no rectangle.
    if (c != ' ') {
      glyph.top = -0.75f;
      glyph.width = 0.45f;
      glyph.height = 0.9f;
      glyph.u1 = glyph.v1 = 0.1f;
    }
    data.glyphs.push_back(glyph);
  }
  // The space comes last in the string but has the lowest codepoint, 32, so sorting moves it ahead
  // of the digits (from 48) and the capitals (from 65).
  std::sort(data.glyphs.begin(), data.glyphs.end(),
            [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
  return Font::Parse(WritePackedFont(data));
}

// Runs when the scene "Bench" is loaded, not when it is registered. The meshes come to 1 slab + 9
// cells + 36 slots + 12 tiles + 2 coins = 60; changing a loop's count changes what the benchmark's
// figures describe.
void BuildScene(Scene& scene) {
  Node& cameraNode = scene.CreateNode("Camera");
  cameraNode.SetPosition({0, 15, -9});
  cameraNode.SetRotation(Quat::Euler(58, 0, 0));
  cameraNode.AddComponent<Camera>().fieldOfView = 38;
  scene.CreateNode("Light").AddComponent<Light>();
  scene.CreateNode("Look").AddComponent<RenderSettings>().contactShadows = true;

  Node& board = scene.CreateNode("Board");
  board.AddChild("Slab").AddComponent<MeshRenderer>().material.bevel = 0.1f;
  for (int i = 0; i < 9; ++i) {
    Node& cell = board.AddChild("Cell");
    // The remainder gives the column and the integer division the row, so cell 5 lies at x 2, z 1.
    // The division has to happen before the cast, or the rows would become fractions.
    cell.SetLocalPosition({static_cast<float>(i % 3), 0.1f, static_cast<float>(i / 3)});
    cell.AddComponent<MeshRenderer>().material.color = {0.84f, 0.87f, 0.91f, 1};
  }
  // Slots and tiles hang under holders of their own, so their world transforms go through two
  // parents, while a cell has one and a coin none.
  Node& sides = board.AddChild("Sides");
  for (int i = 0; i < 36; ++i) {
    Node& slot = sides.AddChild("Slot");
    slot.SetLocalPosition({static_cast<float>(i % 6), 0, static_cast<float>(i / 6)});
    auto& mesh = slot.AddComponent<MeshRenderer>();
    // Unlit quads that cast no shadow, so the frame mixes them with the lit, shadow-casting kinds.
    mesh.mesh = PrimitiveMesh::Quad;
    mesh.material.unlit = true;
    mesh.castShadows = false;
  }
  Node& tiles = board.AddChild("Tiles");
  for (int i = 0; i < 12; ++i) {
    Node& tile = tiles.AddChild("Tile");
    tile.SetLocalPosition({static_cast<float>(i % 4), 0.5f, static_cast<float>(i / 4)});
    tile.SetLocalScale({0.9f, 0.4f, 0.9f});
    auto& mesh = tile.AddComponent<MeshRenderer>();
    mesh.material.texture = "tiles/arrow";
    mesh.material.bevel = 0.08f;
  }
  for (int i = 0; i < 2; ++i) {
    Node& coin = scene.CreateNode("Coin");
    coin.SetPosition({static_cast<float>(i), 1, 4});
    coin.AddComponent<MeshRenderer>().mesh = PrimitiveMesh::Cylinder;
  }

  Node& canvas = scene.CreateNode("Canvas");
  canvas.AddComponent<RectTransform>().Stretch();
  // Both anchors sit on the parent's origin corner, so a position is measured from that corner and
  // the size is absolute. Positions of nested elements are therefore relative to their parent, not
  // to the canvas.
  auto element = [](Node& parent, const char* name, Vec2 position, Vec2 size) -> Node& {
    Node& node = parent.AddChild(name);
    auto& rect = node.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return node;
  };
  Node& top = element(canvas, "Top", {540, 160}, {1080, 320});
  top.AddComponent<Panel>();
  element(top, "Score", {540, 160}, {600, 200}).AddComponent<Label>().text = "1234";
  element(top, "Best", {540, 280}, {600, 60}).AddComponent<Label>().text = "BEST 5678";
  Image& bar = element(canvas, "TimeBar", {540, 360}, {900, 24}).AddComponent<Image>();
  bar.type = ImageType::Filled;
  bar.SetFillAmount(0.6f);
  // Half the bar's height of 24, which makes its ends round; the marks' radius of 28 likewise
  // turns their 56 x 56 squares into circles.
  bar.cornerRadius = 12;
  element(canvas, "Coins", {900, 80}, {240, 80}).AddComponent<Label>().text = "250";
  for (int i = 0; i < 4; ++i) {
    // The marks stand 72 apart and are 56 wide, leaving gaps of 16: their centres are at x 80,
    // 152, 224 and 296.
    Image& mark = element(top, "Mark", {80.0f + 72.0f * i, 80}, {56, 56}).AddComponent<Image>();
    mark.cornerRadius = 28;
    mark.raycastTarget = false;
  }
  Node& menu = element(canvas, "Menu", {540, 1400}, {1080, 900});
  menu.AddComponent<UiGroup>().alpha = 0.9f;
  for (int i = 0; i < 6; ++i) {
    Node& button = element(menu, "Button", {540, 100.0f + 140.0f * i}, {600, 120});
    Image& face = button.AddComponent<Image>();
    face.color = {1, 0.48f, 0.27f, 1};
    face.cornerRadius = 32;
    face.edgeColor = {0.85f, 0.34f, 0.16f, 1};
    face.edgeHeight = 6;
    face.shadowColor = {0, 0, 0, 0.2f};
    face.shadowSoftness = 16;
    face.shadowOffset = {0, 8};
    button.AddComponent<Button>();
    Node& caption = element(button, "Caption", {300, 60}, {600, 120});
    caption.AddComponent<Label>().text = "PLAY " + std::to_string(i);
    Node& icon = element(button, "Icon", {60, 60}, {80, 80});
    icon.AddComponent<Image>().sprite = "ui/icon";
  }
}

void BM_SceneRendererBuild(benchmark::State& state) {
  // The platform holds on to the engine, so the engine is declared first and destroyed last.
  Engine engine;
  platform::headless::HeadlessPlatform platform(engine);
  engine.SetFont(MakeFont());
  // Empty bitmaps give the two names used by the tiles and icons an entry; no pixels are needed,
  // as the frame is only described.
  engine.Textures().Set("tiles/arrow", std::make_shared<Bitmap>());
  engine.Textures().Set("ui/icon", std::make_shared<Bitmap>());
  engine.Scenes().Register("Bench", BuildScene);
  engine.Scenes().LoadScene("Bench");
  // The menu is centred at y 1400 and 900 high, so it starts at 950. Button 2 is centred at 950 +
  // 100 + 2 * 140 = 1330 and covers 1270 to 1390, which takes in 1340. The frame run next lets the
  // UI see the press before anything is timed.
  engine.GetInput().InjectPointerDown({540, 1340});  // the third button is held
  platform.RunFrame();

  SceneRenderer renderer;
  RenderFrame frame;
  // The engine does not tick inside the loop, so each iteration describes the same unchanged scene
  // into the same frame object, and only Build is measured.
  for (auto _ : state) {
    renderer.Build(engine.GetScene(), 1080, 1920, frame);
    benchmark::DoNotOptimize(frame.ui.data());
  }
  // The counters describe the last frame built. Without a view there is no first element to read,
  // hence the check.
  state.counters["meshes"] = static_cast<double>(frame.views.empty() ? 0 : frame.views[0].meshes.size());
  state.counters["ui_draws"] = static_cast<double>(frame.ui.size());
}
BENCHMARK(BM_SceneRendererBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
