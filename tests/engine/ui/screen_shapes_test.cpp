// Screens of every shape: which shape a screen is, where zones put their part of the design on tall and
// landscape screens (with the system's safe insets), landscape placements, the least tap target in points,
// and panels that fade out after they are switched off.
#include <string>
#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "engine/ui/UiGroup.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "support/RenderSceneFixture.hpp"

namespace engine::testing {
namespace {

std::string Named(Vec2 screen) { return std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)); }

void ExpectNear(const Rect& actual, const Rect& expected, float slack = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, slack);
  EXPECT_NEAR(actual.y, expected.y, slack);
  EXPECT_NEAR(actual.width, expected.width, slack);
  EXPECT_NEAR(actual.height, expected.height, slack);
}

TEST(ScreenShape, PhonesTabletsAndWindowsHaveTheirShape) {
  struct Case {
    Vec2 screen;
    ScreenShape shape;
  };
  const Case cases[] = {
      {{1080, 1920}, ScreenShape::Portrait},  {{540, 960}, ScreenShape::Portrait},
      {{375, 667}, ScreenShape::Portrait},    // 16:9 give or take a pixel
      {{768, 1024}, ScreenShape::Portrait},   // a tablet upright: wider than the design
      {{1000, 1000}, ScreenShape::Portrait},  // square: not wider than tall
      {{390, 844}, ScreenShape::Tall},        {{430, 932}, ScreenShape::Tall},
      {{1170, 2532}, ScreenShape::Tall},      {{844, 390}, ScreenShape::Landscape},
      {{1920, 1080}, ScreenShape::Landscape}, {{1024, 768}, ScreenShape::Landscape},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UiScreen::ShapeOf({1080, 1920}, c.screen), c.shape) << Named(c.screen);
  }
}

// A zone at the top and one at the bottom: where their design rectangles land on the screen.
TEST(ScreenZones, TopAndBottomZonesKeepToTheSafeEdges) {
  ZoneFit top;
  top.frame = {0, 0, 1080, 300};
  top.tall.align = {0.5f, 0};
  ZoneFit bottom;
  bottom.frame = {0, 1600, 1080, 320};
  bottom.tall.align = {0.5f, 1};
  const Rect header{48, 48, 296, 104};  // design rectangles
  const Rect button{220, 1700, 640, 200};
  struct Case {
    Vec2 screen;
    Insets insets;  // pixels
    Rect headerOn;  // on the screen, pixels
    Rect buttonOn;
  };
  // 390 x 844 at one pixel a point: the canvas is 0.3611 of the design, 75.33 pixels below the top.
  const float s = 390.0f / 1080;
  const Case cases[] = {
      // 9:16 and a 16:9 window: the design, untouched.
      {{1080, 1920}, {}, header, button},
      {{540, 960}, {}, {24, 24, 148, 52}, {110, 850, 320, 100}},
      // A tall phone: the header at the very top, the button as far below as the design's bottom margin.
      {{390, 844}, {}, {48 * s, 48 * s, 296 * s, 104 * s}, {220 * s, 844 - 220 * s, 640 * s, 200 * s}},
      // The same with a notch and a home bar: 47 and 34 pixels kept clear.
      {{390, 844},
       {0, 47, 0, 34},
       {48 * s, 47 + 48 * s, 296 * s, 104 * s},
       {220 * s, 844 - 34 - 220 * s, 640 * s, 200 * s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Named(c.screen) + " inset " + std::to_string(c.insets.top));
    const UiScreen screen = UiScreen::Of({1080, 1920}, c.screen, c.insets);
    ExpectNear(screen.canvas.ToTarget(top.MapDesign(header, screen)), c.headerOn);
    ExpectNear(screen.canvas.ToTarget(bottom.MapDesign(button, screen)), c.buttonOn);
  }
}

// In landscape a zone may lay its content out in a box of its own: a side column, fitted whole.
TEST(ScreenZones, LandscapeColumnsFitTheirBoxes) {
  ZoneFit left;
  left.frame = {0, 0, 1080, 300};
  left.landscape.anchorMax = {0.5f, 1};
  left.landscape.offsetMax = {-540, 0};
  left.landscape.align = {0.5f, 0};
  left.landscapeLayout = Vec2{640, 1080};
  struct Case {
    Vec2 screen;
    float scale;  // of the box, in canvas units
    Vec2 corner;  // the box's top-left corner, canvas units
  };
  const Case cases[] = {
      // 2337 canvas units wide: a column of 628.5, less than the box: shrunk to fit.
      {{844, 390}, (844.0f / 390 * 1080 * 0.5f - 540) / 640, {0, 0}},
      // 1920 wide: 420 of the box's 640.
      {{1920, 1080}, 420.0f / 640, {0, 0}},
      // Taller than 16:9 (4:3): the column is 420 wide, the canvas taller than the design: from its top.
      {{1024, 768}, 420.0f / 640, {0, -(768 / (1024.0f / 1920) - 1080) * 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Named(c.screen));
    const UiScreen screen = UiScreen::Of({1080, 1920}, c.screen);
    ASSERT_EQ(screen.shape, ScreenShape::Landscape);
    EXPECT_FLOAT_EQ(screen.frame.width, 1920);
    EXPECT_FLOAT_EQ(screen.frame.height, 1080);
    const UiPlacement placement = left.Place(screen);
    ExpectNear(placement.layout, {0, 0, 640, 1080});
    EXPECT_NEAR(placement.scale.x, c.scale, 1e-4f);
    EXPECT_NEAR(placement.scale.y, c.scale, 1e-4f);
    const float columnLeft = screen.safe.x;
    EXPECT_NEAR(placement.offset.x, columnLeft + (screen.safe.width * 0.5f - 540 - 640 * c.scale) * 0.5f, 0.01f);
    EXPECT_NEAR(placement.offset.y, c.corner.y, 0.01f);
  }
  // Portrait and tall screens keep the design's coordinates.
  for (Vec2 portrait : {Vec2{1080, 1920}, Vec2{390, 844}}) {
    const UiPlacement placement = left.Place(UiScreen::Of({1080, 1920}, portrait));
    ExpectNear(placement.layout, {0, 0, 1080, 1920});
  }
}

class ShapedUiTest : public ButtonTapTest {};

// A node with a zone and a landscape placement: drawn and hit where the zone and the placement say.
TEST_F(ShapedUiTest, ZonedElementsAreDrawnAndHitWhereTheZoneSays) {
  Node& holder = Element("Holder", {}, {}).GetNode();
  holder.GetComponent<RectTransform>()->Stretch();
  Button& button = MakeButton("Play", {540, 1800}, {640, 200}, &holder);
  auto& rect = *button.GetNode().GetComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.landscape = RectSettings{{0.5f, 1}, {0.5f, 1}, {0, -150}, {600, 190}, {0.5f, 0.5f}};
  ZoneFit& fit = button.GetNode().AddComponent<UiZone>().fit;
  fit.frame = {0, 1600, 1080, 320};
  fit.tall.align = {0.5f, 1};
  fit.landscape.anchorMin = {0.5f, 0};
  fit.landscape.align = {0.5f, 1};
  fit.landscapeLayout = Vec2{640, 1080};
  struct Case {
    Vec2 screen;
    Rect drawn;  // pixels
  };
  const Case cases[] = {
      {{1080, 1920}, {220, 1700, 640, 200}},
      // 1080 x 2400: the button 20 above the bottom, as in the design.
      {{1080, 2400}, {220, 2180, 640, 200}},
      // 1920 x 1080: the right half is 960 wide, the box 640 x 1080 at full size, centred, at the bottom.
      {{1920, 1080}, {960 + 160 + 20, 1080 - 150 - 95, 600, 190}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Named(c.screen));
    platform.SetScreenSize(c.screen);
    ExpectNear(rect.ScreenRect(), c.drawn);
    const RenderFrame& built = Build();
    ASSERT_EQ(built.ui.size(), 1u);
    ExpectNear(Rect{built.ui[0].x, built.ui[0].y, built.ui[0].width, built.ui[0].height}, c.drawn);
    EXPECT_EQ(TapClicks(c.drawn.Center()), 1);
    EXPECT_EQ(TapClicks({c.drawn.x - 2, c.drawn.Center().y}), 0);
  }
}

// A small button is hit over at least 44 points, whatever the screen's scale and pixel density; a large
// one over what it draws.
TEST_F(ShapedUiTest, TapTargetsAreAtLeastFortyFourPoints) {
  Button& small = MakeButton("Small", {540, 600}, {60, 60});
  MakeButton("Large", {540, 1200}, {400, 200});
  struct Case {
    Vec2 screen;
    float pixelsPerPoint;
  };
  const Case cases[] = {{{1080, 1920}, 1}, {{375, 667}, 1}, {{1170, 2532}, 3}, {{844, 390}, 1}, {{1080, 1920}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Named(c.screen) + " at " + std::to_string(c.pixelsPerPoint));
    platform.SetScreenSize(c.screen);
    engine.SetPixelsPerPoint(c.pixelsPerPoint);
    const Rect drawn = small.GetNode().GetComponent<RectTransform>()->ScreenRect();
    const Vec2 centre = drawn.Center();
    const float half = std::max(22.0f * c.pixelsPerPoint, drawn.width * 0.5f);
    EXPECT_EQ(TapClicks({centre.x + half - 1, centre.y}), 1);
    EXPECT_EQ(TapClicks({centre.x, centre.y - half + 1}), 1);
    EXPECT_EQ(TapClicks({centre.x + half + 1, centre.y}), 0);
    EXPECT_EQ(TapClicks({centre.x, centre.y + half + 1}), 0);
    const Rect hit = MinimumHitArea(drawn, UiScreen::OfEngine(engine));
    EXPECT_GE(hit.width, drawn.width);
  }
  // The large button is not grown: just beside it is a miss.
  platform.SetScreenSize({1080, 1920});
  engine.SetPixelsPerPoint(1);
  EXPECT_EQ(TapClicks({540 + 201, 1200}), 0);
  EXPECT_EQ(TapClicks({540 + 199, 1200}), 1);
}

// A group with a fade-out: its node is off at once (nothing of it takes a tap), and it is drawn fading for
// the fade's length on real time, then not at all.
TEST_F(ShapedUiTest, APanelFadesOutAfterItIsSwitchedOffAndTakesNoTaps) {
  Node& panel = Element("Panel", {540, 960}, {1080, 1920}).GetNode();
  Panel& backdrop = panel.AddComponent<Panel>();
  backdrop.color = {0.1f, 0.2f, 0.3f, 0.5f};
  auto& group = panel.AddComponent<UiGroup>();
  group.fadeOutSeconds = 0.18f;
  group.slideOut = {0, 48};
  Node& card = Element("Card", {540, 960}, {800, 600}, &panel).GetNode();
  card.AddComponent<Image>().color = {1, 1, 1, 1};
  platform.RunFrame();
  ASSERT_EQ(Build().ui.size(), 2u);

  // Off before its group came: never seen, so no fade-out.
  Node& never = Element("Never", {540, 960}, {100, 100}).GetNode();
  never.SetActive(false);
  never.AddComponent<Panel>().color = {1, 0, 0, 1};
  never.AddComponent<UiGroup>().fadeOutSeconds = 0.18f;

  panel.SetActive(false);
  EXPECT_FALSE(panel.ActiveSelf());  // at once
  EXPECT_FALSE(UiRaycast(scene(), {540, 960}));
  std::vector<float> alphas, cardTops;
  for (int frame = 0; frame < 10; ++frame) {
    const RenderFrame& built = Build();
    if (built.ui.empty()) break;
    ASSERT_EQ(built.ui.size(), 2u) << frame;
    alphas.push_back(built.ui[0].color.a);
    cardTops.push_back(built.ui[1].y);
    EXPECT_FLOAT_EQ(built.ui[0].y, 0) << "the backdrop stays where it is";
    EXPECT_FALSE(UiRaycast(scene(), {540, 960})) << frame;
    platform.RunFrame();
  }
  // 0.18 s at 1/32 s a frame: drawn on the frames at 0 … 5/32 s, gone from 6/32 s.
  ASSERT_EQ(alphas.size(), 6u);
  EXPECT_FLOAT_EQ(alphas[0], 0.5f);
  for (std::size_t i = 1; i < alphas.size(); ++i) {
    EXPECT_NEAR(alphas[i], 0.5f * (1 - i / 32.0f / 0.18f), 1e-4f) << i;
    EXPECT_GT(cardTops[i], cardTops[i - 1]) << "the card slides down";
  }
  EXPECT_LE(cardTops.back(), 660 + 48);

  // Less motion: the same fade, no slide.
  engine.SetSystemReducedMotion(true);
  panel.SetActive(true);
  platform.RunFrame();
  panel.SetActive(false);
  platform.RunFrame();
  const RenderFrame& reduced = Build();
  ASSERT_EQ(reduced.ui.size(), 2u);
  EXPECT_LT(reduced.ui[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(reduced.ui[1].y, 660);
  // Opened again during a fade-out: drawn whole at once.
  panel.SetActive(true);
  const RenderFrame& reopened = Build();
  ASSERT_EQ(reopened.ui.size(), 2u);
  EXPECT_FLOAT_EQ(reopened.ui[0].color.a, 0.5f);
}

}  // namespace
}  // namespace engine::testing
