// The UI pass: what each element draws, in which order, where on the target, and how buttons show their state.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/UiGroup.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "support/RenderSceneFixture.hpp"
#include "support/TestFont.hpp"

namespace engine::testing {
namespace {

void ExpectRect(const UiDraw& draw, const Rect& expected) {
  EXPECT_FLOAT_EQ(draw.x, expected.x);
  EXPECT_FLOAT_EQ(draw.y, expected.y);
  EXPECT_FLOAT_EQ(draw.width, expected.width);
  EXPECT_FLOAT_EQ(draw.height, expected.height);
}

// Text is laid out in its box and then moved: the sums run in another order, so allow for rounding.
void ExpectNearRect(const UiDraw& draw, const Rect& expected) {
  EXPECT_NEAR(draw.x, expected.x, 1e-3f);
  EXPECT_NEAR(draw.y, expected.y, 1e-3f);
  EXPECT_NEAR(draw.width, expected.width, 1e-3f);
  EXPECT_NEAR(draw.height, expected.height, 1e-3f);
}

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// The red channels of the frame's UI draws: the tests tell elements apart by them.
std::vector<float> Reds(const RenderFrame& frame) {
  std::vector<float> reds;
  for (const UiDraw& draw : frame.ui) reds.push_back(draw.color.r);
  return reds;
}

class UiDrawTest : public ButtonTapTest {
 protected:
  Image& MakeImage(const std::string& name, Vec2 position, Vec2 size, Color color, Node* parent = nullptr,
                   Vec2 pivot = {0.5f, 0.5f}) {
    Image& image = Element(name, position, size, parent, pivot).GetNode().AddComponent<Image>();
    image.color = color;
    return image;
  }
};

TEST_F(UiDrawTest, ElementsDrawInNodeTreeOrder) {
  Node& a = Element("A", {540, 960}, {1000, 1800}).GetNode();
  a.AddComponent<Panel>().color = {0.1f, 0, 0, 1};
  MakeImage("A1", {100, 100}, {50, 50}, {0.2f, 0, 0, 1}, &a, {0, 0});
  Image& b = MakeImage("B", {540, 960}, {200, 200}, {0.3f, 0, 0, 1});
  Element("B1", {100, 100}, {20, 20}, &b.GetNode()).GetNode().AddComponent<Panel>().color = {0.4f, 0, 0, 1};
  Node& holder = scene().CreateNode("Holder");  // not a UI node: its UI children lie in the canvas
  MakeImage("C1", {540, 100}, {100, 100}, {0.5f, 0, 0, 1}, &holder);
  Node& hidden = Element("D", {540, 960}, {100, 100}).GetNode();
  hidden.AddComponent<Panel>().color = {0.6f, 0, 0, 1};
  MakeImage("D1", {0, 0}, {10, 10}, {0.7f, 0, 0, 1}, &hidden);
  hidden.SetActive(false);
  Image& disabled = MakeImage("E", {540, 960}, {100, 100}, {0.8f, 0, 0, 1});
  disabled.SetEnabled(false);
  Element("E1", {0, 0}, {10, 10}, &disabled.GetNode()).GetNode().AddComponent<Panel>().color = {0.9f, 0, 0, 1};
  MakeImage("Clear", {540, 960}, {100, 100}, Color::Clear());  // draws nothing

  const RenderFrame& built = Build();
  EXPECT_EQ(Reds(built), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.9f}));
  ASSERT_EQ(built.ui.size(), 6u);
  ExpectRect(built.ui[0], {40, 60, 1000, 1800});
  ExpectRect(built.ui[1], {140, 160, 50, 50});  // inside A, from its top-left corner
  ExpectRect(built.ui[4], {490, 50, 100, 100});
  EXPECT_EQ(built.ui[0].kind, UiDraw::Kind::Quad);
  EXPECT_EQ(built.ui[0].cornerRadius, 0.0f);  // a panel is a plain rectangle
}

TEST_F(UiDrawTest, FilledImagesShowTheirFilledPart) {
  const TextureId bar = engine.Textures().Set("ui/bar", std::make_shared<Bitmap>());
  struct Case {
    const char* name;
    ImageType type;
    FillMethod method;
    float fill;
    bool drawn;
    Rect rect;
    float u0, v0, u1, v1;
  };
  const Rect whole{100, 200, 400, 40};
  const Case cases[] = {
      {"simple ignores the fill", ImageType::Simple, FillMethod::Horizontal, 0.3f, true, whole, 0, 0, 1, 1},
      {"a quarter from the left",
       ImageType::Filled,
       FillMethod::Horizontal,
       0.25f,
       true,
       {100, 200, 100, 40},
       0,
       0,
       0.25f,
       1},
      {"full", ImageType::Filled, FillMethod::Horizontal, 1, true, whole, 0, 0, 1, 1},
      {"empty", ImageType::Filled, FillMethod::Horizontal, 0, false, {}, 0, 0, 0, 0},
      {"a quarter from the bottom",
       ImageType::Filled,
       FillMethod::Vertical,
       0.25f,
       true,
       {100, 230, 400, 10},
       0,
       0.75f,
       1,
       1},
      {"radial shows whole", ImageType::Filled, FillMethod::Radial360, 0.5f, true, whole, 0, 0, 1, 1},
  };
  Image& image = MakeImage("Bar", {100, 200}, {400, 40}, {0.17f, 0.71f, 0.45f, 1}, nullptr, {0, 0});
  image.sprite = "ui/bar";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image.type = c.type;
    image.fillMethod = c.method;
    image.SetFillAmount(c.fill);
    const RenderFrame& built = Build();
    ASSERT_EQ(built.ui.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    const UiDraw& draw = built.ui[0];
    ExpectRect(draw, c.rect);
    EXPECT_FLOAT_EQ(draw.u0, c.u0);
    EXPECT_FLOAT_EQ(draw.v0, c.v0);
    EXPECT_FLOAT_EQ(draw.u1, c.u1);
    EXPECT_FLOAT_EQ(draw.v1, c.v1);
    EXPECT_EQ(draw.texture, bar);
    EXPECT_EQ(draw.color, image.color);
  }
  image.sprite = "ui/missing";
  EXPECT_EQ(Build().ui.at(0).texture, kNoTexture);
}

// On a half-size screen every length of the image's layers is halved with the canvas.
TEST_F(UiDrawTest, ImagesDrawTheirShadowEdgeAndFaceInThatOrder) {
  platform.SetScreenSize({540, 960});
  Image& image = MakeImage("Play", {540, 960}, {400, 160}, {1, 0.48f, 0.27f, 1});
  image.cornerRadius = 32;
  image.edgeColor = {0.85f, 0.34f, 0.16f, 1};
  image.edgeHeight = 6;
  image.shadowColor = {0.1f, 0.2f, 0.3f, 0.35f};
  image.shadowSoftness = 24;
  image.shadowOffset = {4, 12};
  const RenderFrame& built = Build();
  ASSERT_EQ(built.ui.size(), 3u);
  const UiDraw& shadow = built.ui[0];
  const UiDraw& edge = built.ui[1];
  const UiDraw& face = built.ui[2];
  ExpectRect(shadow, {172, 446, 200, 80});
  EXPECT_EQ(shadow.color, image.shadowColor);
  EXPECT_FLOAT_EQ(shadow.softness, 12);
  ExpectRect(edge, {170, 443, 200, 80});
  EXPECT_EQ(edge.color, image.edgeColor);
  EXPECT_FLOAT_EQ(edge.softness, 0);
  ExpectRect(face, {170, 440, 200, 80});
  EXPECT_EQ(face.color, image.color);
  for (const UiDraw& draw : built.ui) EXPECT_FLOAT_EQ(draw.cornerRadius, 16);

  // A radius larger than the shape allows is held to half its shorter side.
  image.cornerRadius = 500;
  EXPECT_FLOAT_EQ(Build().ui.at(2).cornerRadius, 40);
}

TEST_F(UiDrawTest, ButtonsShowTheirState) {
  Button& button = MakeButton("Play", {540, 960}, {400, 160});
  Image& image = *button.GetNode().GetComponent<Image>();
  const Color face{1, 0.48f, 0.27f, 1};
  image.color = face;
  image.edgeColor = {0.85f, 0.34f, 0.16f, 1};
  image.edgeHeight = 6;
  Node& caption = Element("Caption", {0, 0}, {0, 0}, &button.GetNode()).GetNode();
  caption.GetComponent<RectTransform>()->Stretch();
  caption.AddComponent<Panel>().color = {1, 1, 1, 1};
  Input& input = engine.GetInput();

  enum class Look { Idle, Hovered, Pressed, Disabled };
  struct Case {
    const char* name;
    std::function<void()> act;
    Look look;
  };
  const Case cases[] = {
      {"idle", [] {}, Look::Idle},
      {"hovered",
       [&] {
         input.InjectPointerMove({540, 960});
         input.InjectHover(true);
       },
       Look::Hovered},
      {"hovering beside it",
       [&] {
         input.InjectPointerMove({540, 1200});
       },
       Look::Idle},
      {"pressed",
       [&] {
         input.InjectPointerDown({600, 1000});
       },
       Look::Pressed},
      {"pressed and dragged off",
       [&] {
         input.InjectPointerMove({540, 1200});
       },
       Look::Idle},
      {"dragged back on",
       [&] {
         input.InjectPointerMove({540, 960});
       },
       Look::Pressed},
      {"pressed elsewhere, moved over it",
       [&] {
         input.InjectPointerUp({540, 960});
         input.InjectPointerDown({540, 1500});
         input.InjectPointerMove({540, 960});
       },
       Look::Idle},
      {"not interactable",
       [&] {
         input.InjectPointerUp({540, 960});
         button.interactable = false;
       },
       Look::Disabled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    platform.RunFrame();
    const RenderFrame& built = Build();
    ASSERT_EQ(built.ui.size(), 3u);
    const UiDraw& edge = built.ui[0];
    const UiDraw& top = built.ui[1];
    const UiDraw& child = built.ui[2];
    EXPECT_FLOAT_EQ(edge.y, 886);  // the edge stays where it is
    const float down = c.look == Look::Pressed ? 4.0f : 0.0f;
    EXPECT_FLOAT_EQ(top.y, 880 + down);
    EXPECT_FLOAT_EQ(child.y, 880 + down);  // the caption goes down with the face
    switch (c.look) {
      case Look::Idle:
        EXPECT_EQ(top.color, face);
        break;
      case Look::Hovered:
        EXPECT_GT(top.color.g, face.g);
        EXPECT_GT(top.color.b, face.b);
        EXPECT_LT(top.color.g, face.g + 0.1f);  // a little
        break;
      case Look::Pressed:
        EXPECT_NEAR(top.color.r, face.r * 0.92f, 1e-6f);
        EXPECT_NEAR(top.color.g, face.g * 0.92f, 1e-6f);
        EXPECT_NEAR(top.color.b, face.b * 0.92f, 1e-6f);
        EXPECT_EQ(edge.color, image.edgeColor);
        break;
      case Look::Disabled: {
        const float spread =
            std::max({top.color.r, top.color.g, top.color.b}) - std::min({top.color.r, top.color.g, top.color.b});
        EXPECT_LT(spread, 0.25f * (face.r - face.b));  // mostly grey
        EXPECT_FLOAT_EQ(top.color.a, 0.5f);
        EXPECT_FLOAT_EQ(edge.color.a, 0.5f);
        EXPECT_FLOAT_EQ(child.color.a, 0.5f);  // the whole button fades
        break;
      }
    }
    EXPECT_EQ(top.color.a, c.look == Look::Disabled ? 0.5f : 1.0f);
  }
}

TEST_F(UiDrawTest, UiGroupsMultiplyTheAlphaOfTheirSubtree) {
  Node& outer = Element("Outer", {540, 960}, {800, 800}).GetNode();
  outer.AddComponent<UiGroup>().alpha = 0.5f;
  outer.AddComponent<Panel>().color = {0.1f, 0, 0, 0.8f};
  Node& inner = MakeImage("Inner", {400, 400}, {100, 100}, {0.2f, 0, 0, 1}, &outer).GetNode();
  inner.AddComponent<UiGroup>().alpha = 0.5f;
  MakeImage("Deep", {50, 50}, {10, 10}, {0.3f, 0, 0, 1}, &inner);
  Node& ignored = MakeImage("IgnoredGroup", {400, 100}, {100, 100}, {0.4f, 0, 0, 1}, &outer).GetNode();
  ignored.AddComponent<UiGroup>().alpha = 0.1f;
  ignored.GetComponent<UiGroup>()->SetEnabled(false);
  Node& invisible = MakeImage("Invisible", {400, 700}, {100, 100}, {0.5f, 0, 0, 1}, &outer).GetNode();
  invisible.AddComponent<UiGroup>().alpha = 0;
  MakeImage("UnderInvisible", {50, 50}, {10, 10}, {0.6f, 0, 0, 1}, &invisible);

  const RenderFrame& built = Build();
  ASSERT_EQ(Reds(built), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_FLOAT_EQ(built.ui[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(built.ui[1].color.a, 0.25f);
  EXPECT_FLOAT_EQ(built.ui[2].color.a, 0.25f);
  EXPECT_FLOAT_EQ(built.ui[3].color.a, 0.5f);
}

TEST_F(UiDrawTest, AGroupThatDoesNotBlockRaycastsLetsTapsThrough) {
  Node& panel = Element("Panel", {540, 960}, {1080, 1920}).GetNode();
  UiGroup& group = panel.AddComponent<UiGroup>();
  group.blocksRaycasts = false;
  panel.AddComponent<Panel>();
  Button& button = MakeButton("Close", {540, 960}, {400, 160});
  button.GetNode().SetParent(&panel);
  EXPECT_EQ(UiRaycast(scene(), {540, 960}).Get(), nullptr);
  EXPECT_EQ(TapClicks({540, 960}), 0);
  EXPECT_EQ(Build().ui.size(), 2u);  // still drawn
  group.blocksRaycasts = true;
  EXPECT_EQ(UiRaycast(scene(), {540, 960}).Get(), &button.GetNode());
  EXPECT_EQ(TapClicks({540, 960}), 1);
}

// The canvas keeps its shape on any screen: scaled to fit and centred (in landscape the design on its side). A
// reference-space rectangle lands where the mapping puts it, in the drawing and for taps.
TEST_F(UiDrawTest, TheCanvasFitsTheScreen) {
  struct Case {
    Vec2 screen;
    Rect canvas;  // where the whole canvas lies on the screen
    Rect element;
  };
  const Case cases[] = {
      {{1080, 1920}, {0, 0, 1080, 1920}, {100, 200, 300, 400}},
      {{540, 960}, {0, 0, 540, 960}, {50, 100, 150, 200}},
      {{1080, 2400}, {0, 240, 1080, 1920}, {100, 440, 300, 400}},  // a taller phone: bars above and below
      // Landscape: the canvas is the design on its side (1920 x 1080), fitted whole.
      {{1920, 1080}, {0, 0, 1920, 1080}, {100, 200, 300, 400}},
      {{2048, 1536}, {0, 192, 2048, 1152}, {320 / 3.0f, 192 + 640 / 3.0f, 320, 1280 / 3.0f}},
  };
  Node& backdrop = Element("Backdrop", {}, {}).GetNode();
  backdrop.GetComponent<RectTransform>()->Stretch();
  backdrop.AddComponent<Panel>().raycastTarget = false;
  Button& button = MakeButton("Button", {100, 200}, {300, 400}, nullptr, {0, 0});
  const RectTransform& rect = *button.GetNode().GetComponent<RectTransform>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
    platform.SetScreenSize(c.screen);
    ExpectRect(rect.CanvasRect(), {100, 200, 300, 400});
    ExpectRect(rect.ScreenRect(), c.element);
    const RenderFrame& built = Build();
    ASSERT_EQ(built.ui.size(), 2u);
    ExpectRect(built.ui[0], c.canvas);
    ExpectRect(built.ui[1], c.element);
    EXPECT_EQ(TapClicks(c.element.Center()), 1);
    EXPECT_EQ(TapClicks({c.element.x + c.element.width + 1, c.element.Center().y}), 0);
    EXPECT_EQ(TapClicks({c.element.x + 1, c.element.y + c.element.height - 1}), 1);
  }
  // The canvas's own size may change too: a square canvas on a portrait screen.
  platform.SetScreenSize({1080, 1920});
  engine.SetCanvasReference({1000, 1000});
  ExpectRect(rect.ScreenRect(), {108, 636, 324, 432});
  EXPECT_EQ(TapClicks({270, 852}), 1);
}

// A backdrop that covers the screen spreads over the bars beside a fitted canvas, in the drawing and for
// taps; only the edges that reach the canvas's edges move, and a plain panel stays inside the canvas.
TEST_F(UiDrawTest, ScreenCoveringPanelsReachOverTheBars) {
  struct Case {
    Vec2 screen;
    Rect covered;  // the full backdrop on the screen
    Rect strip;    // a panel along the canvas's top edge only
  };
  const Case cases[] = {
      {{1080, 1920}, {0, 0, 1080, 1920}, {0, 0, 1080, 100}},
      {{1080, 2400}, {0, 0, 1080, 2400}, {0, 0, 1080, 340}},  // bars above and below
      {{2400, 1080}, {0, 0, 2400, 1080}, {0, 0, 1320, 100}},  // landscape, bars at the sides
  };
  Node& backdrop = Element("Backdrop", {}, {}).GetNode();
  backdrop.GetComponent<RectTransform>()->Stretch();
  Panel& cover = backdrop.AddComponent<Panel>();
  cover.coversScreen = true;
  cover.color = {0.2f, 0, 0, 0.5f};
  Node& strip = Element("Strip", {0, 0}, {1080, 100}, nullptr, {0, 0}).GetNode();
  Panel& band = strip.AddComponent<Panel>();
  band.coversScreen = true;
  band.color = {0.4f, 0, 0, 1};
  band.raycastTarget = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
    platform.SetScreenSize(c.screen);
    const RenderFrame& built = Build();
    ASSERT_EQ(built.ui.size(), 2u);
    ExpectRect(built.ui[0], c.covered);
    ExpectRect(built.ui[1], c.strip);
    EXPECT_EQ(UiRaycast(scene(), {1, 1}).Get(), &backdrop);  // in a bar, if there is one
    EXPECT_EQ(UiRaycast(scene(), {c.screen.x - 1, c.screen.y - 1}).Get(), &backdrop);
  }
  cover.coversScreen = false;
  platform.SetScreenSize({1080, 2400});
  ExpectRect(Build().ui[0], {0, 240, 1080, 1920});
  EXPECT_EQ(UiRaycast(scene(), {1, 1}).Get(), nullptr);
}

TEST_F(UiDrawTest, AnOpaquePanelOverTheWholeScreenHidesTheViewsAndTheUiUnderIt) {
  MakeCamera("Camera", {0, 10, 0}, Quat::Euler(90, 0, 0));
  MakeImage("Under", {100, 100}, {50, 50}, {0.1f, 0, 0, 1});
  Node& backdrop = Element("Backdrop", {}, {}).GetNode();
  backdrop.GetComponent<RectTransform>()->Stretch();
  Panel& cover = backdrop.AddComponent<Panel>();
  UiGroup& group = backdrop.AddComponent<UiGroup>();
  const auto opaqueCover = [&] {
    cover.coversScreen = true;
    cover.color = {0.2f, 0, 0, 1};
    cover.bottomColor = Color{0.3f, 0, 0, 1};
    group.alpha = 1;
  };
  opaqueCover();
  MakeImage("Over", {100, 100}, {50, 50}, {0.4f, 0, 0, 1});
  platform.SetScreenSize({1080, 2400});  // bars above and below the canvas: covered too

  const RenderFrame& covered = Build();
  EXPECT_TRUE(covered.views.empty());
  ASSERT_EQ(covered.ui.size(), 2u);
  EXPECT_EQ(covered.ui[0].kind, UiDraw::Kind::Gradient);
  EXPECT_FLOAT_EQ(covered.ui[0].bottomColor.r, 0.3f);
  ExpectRect(covered.ui[0], {0, 0, 1080, 2400});
  EXPECT_EQ(Reds(covered), (std::vector<float>{0.2f, 0.4f}));

  // What shows through keeps the views: a see-through end, a panel short of the screen, a fading group.
  const std::function<void()> showingThrough[] = {
      [&] {
        cover.bottomColor = Color{0.3f, 0, 0, 0.5f};
      },
      [&] { cover.coversScreen = false; },
      [&] { group.alpha = 0.9f; },
  };
  for (const auto& change : showingThrough) {
    opaqueCover();
    change();
    const RenderFrame& built = Build();
    EXPECT_EQ(built.views.size(), 1u);
    EXPECT_EQ(Reds(built), (std::vector<float>{0.1f, 0.2f, 0.4f}));
  }
}

TEST_F(UiDrawTest, NodeScaleScalesAnElementAboutItsPivot) {
  // Pivot at the bottom-left corner (100, 500); laid out as (100, 400, 200, 100).
  Button& button = MakeButton("Pulse", {100, 500}, {200, 100}, nullptr, {0, 1});
  button.GetNode().SetLocalScale({2, 0.5f, 1});
  Node& fill = Element("Fill", {}, {}, &button.GetNode()).GetNode();
  fill.GetComponent<RectTransform>()->Stretch();
  fill.AddComponent<Panel>().raycastTarget = false;
  RectTransform& dot = Element("Dot", {10, 10}, {20, 20}, &fill, {0, 0});
  dot.GetNode().SetLocalScale({0.5f, 0.5f, 1});
  dot.GetNode().AddComponent<Panel>().raycastTarget = false;

  const Rect scaled{100, 450, 400, 50};
  ExpectRect(button.GetNode().GetComponent<RectTransform>()->ScreenRect(), scaled);
  ExpectRect(fill.GetComponent<RectTransform>()->ScreenRect(), scaled);
  // Laid out at (110, 410, 20, 20), then scaled about (110, 410) by half and about (100, 500) by (2, 0.5).
  ExpectRect(dot.ScreenRect(), {120, 455, 20, 5});
  EXPECT_EQ(button.GetNode().GetComponent<RectTransform>()->Size(), (Vec2{200, 100}));  // layout ignores scale

  const RenderFrame& built = Build();
  ASSERT_EQ(built.ui.size(), 3u);
  ExpectRect(built.ui[0], scaled);
  ExpectRect(built.ui[1], scaled);
  ExpectRect(built.ui[2], {120, 455, 20, 5});

  EXPECT_EQ(TapClicks({450, 490}), 1);  // inside the scaled rectangle only
  EXPECT_EQ(TapClicks({150, 420}), 0);  // inside the laid-out one only
}

class LabelDrawTest : public UiDrawTest {
 protected:
  LabelDrawTest() {
    font = MakeTestFont();
    engine.SetFont(font);
    label = &Element("Title", {540, 960}, {600, 200}).GetNode().AddComponent<Label>();
    label->text = "AB";
    label->fontSize = 48;
    label->color = {0.12f, 0.16f, 0.22f, 1};
    label->outlineColor = {1, 1, 1, 1};
    label->outlineWidth = 4;
  }
  // Where the font lays the label's text out on an identity canvas (its box is (240, 860, 600, 200)).
  std::vector<PlacedGlyph> Expected() const {
    TextLayoutOptions options;
    options.size = label->fontSize;
    options.align = label->align;
    options.verticalAlign = label->verticalAlign;
    return LayoutText(*font, label->text, 240, 860, 600, 200, options);
  }

  std::shared_ptr<const Font> font;
  Label* label = nullptr;
};

TEST_F(LabelDrawTest, LabelsDrawGlyphsOfTheEnginesFont) {
  const std::vector<PlacedGlyph> expected = Expected();
  ASSERT_EQ(expected.size(), 2u);
  struct Case {
    Vec2 screen;
    float scale;
  };
  for (const Case c : {Case{{1080, 1920}, 1}, Case{{540, 960}, 0.5f}}) {
    SCOPED_TRACE(c.scale);
    platform.SetScreenSize(c.screen);
    const RenderFrame& built = Build();
    ASSERT_EQ(built.ui.size(), expected.size());
    const TextureId atlas = engine.Textures().Find(SceneRenderer::kFontTexture);
    ASSERT_NE(atlas, kNoTexture);
    EXPECT_EQ(engine.Textures().Get(atlas)->bitmap, font->Atlas());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const UiDraw& draw = built.ui[i];
      const PlacedGlyph& glyph = expected[i];
      EXPECT_EQ(draw.kind, UiDraw::Kind::Glyph);
      EXPECT_EQ(draw.texture, atlas);
      ExpectNearRect(draw, {glyph.x * c.scale, glyph.y * c.scale, glyph.width * c.scale, glyph.height * c.scale});
      EXPECT_EQ(draw.u0, glyph.u0);
      EXPECT_EQ(draw.u1, glyph.u1);
      EXPECT_EQ(draw.v1, glyph.v1);
      EXPECT_EQ(draw.color, label->color);
      EXPECT_EQ(draw.outlineColor, label->outlineColor);
      EXPECT_FLOAT_EQ(draw.outlineWidth, 4 * c.scale);
      // 48 px text from a 64 px-per-em atlas: an atlas pixel covers 0.75 target pixels at full scale.
      EXPECT_FLOAT_EQ(draw.sdfPixelsPerUnit, 16 * 0.75f * c.scale);
    }
  }
  // The atlas went into the registry once.
  EXPECT_EQ(engine.Textures().Get(engine.Textures().Find(SceneRenderer::kFontTexture))->version, 1u);
}

TEST_F(LabelDrawTest, LabelsFollowTheirTextScaleAndGroup) {
  platform.SetScreenSize({1080, 1920});
  Build();
  label->text = "A";
  EXPECT_EQ(Build().ui.size(), 1u);  // laid out again for the new text

  label->text = "AB";
  const std::vector<PlacedGlyph> expected = Expected();
  label->GetNode().SetLocalScale({2, 2, 1});  // about the box's centre (540, 960)
  label->GetNode().AddComponent<UiGroup>().alpha = 0.5f;
  const RenderFrame& built = Build();
  ASSERT_EQ(built.ui.size(), 2u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ExpectNearRect(built.ui[i], {540 + (expected[i].x - 540) * 2, 960 + (expected[i].y - 960) * 2,
                                 expected[i].width * 2, expected[i].height * 2});
    EXPECT_FLOAT_EQ(built.ui[i].outlineWidth, 8);
    EXPECT_FLOAT_EQ(built.ui[i].color.a, 0.5f);
    EXPECT_FLOAT_EQ(built.ui[i].outlineColor.a, 0.5f);
  }

  // Without a font labels draw nothing; the rest of the UI still draws.
  label->GetNode().AddComponent<Panel>();
  engine.SetFont(nullptr);
  ASSERT_EQ(Build().ui.size(), 1u);
  EXPECT_EQ(frame.ui[0].kind, UiDraw::Kind::Quad);
}

}  // namespace
}  // namespace engine::testing
