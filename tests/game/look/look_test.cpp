// The board's presentation: colours by side and time left, the arrow's heading, the landing squash, the
// camera's framing on any window shape.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "game/board/Tile.hpp"
#include "game/look/BoardFraming.hpp"
#include "game/look/ScreenShapes.hpp"
#include "game/look/TileLook.hpp"
#include "game/look/TileSquash.hpp"
#include "game/look/TimeBarLook.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace Marrowen {
namespace {

class LookTest : public ::testing::Test {
 protected:
  LookTest() {
    engine.Scenes().Register("Look", [](engine::Scene&) {});
    engine.Scenes().LoadScene("Look");
  }
  engine::Scene& scene() { return engine.GetScene(); }

  engine::Engine engine;
  platform::headless::HeadlessPlatform platform{engine, 1.0 / 60.0};
};

bool Near(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
}

TEST(TimeBarLook, CalmAboveAThirdLeftAmberFromAThirdRedFromASixth) {
  TimeBarLook look;
  look.plenty = {0.17f, 0.71f, 0.45f, 1};   // #2BB673
  look.hurry = {0.949f, 0.663f, 0.0f, 1};   // #F2A900
  look.late = {0.898f, 0.282f, 0.302f, 1};  // #E5484D
  const struct {
    float fill;
    engine::Color expected;
  } cases[] = {{1.0f, look.plenty},       {0.34f, look.plenty}, {std::nextafter(1.0f / 3.0f, 1.0f), look.plenty},
               {1.0f / 3.0f, look.hurry}, {0.25f, look.hurry},  {std::nextafter(1.0f / 6.0f, 1.0f), look.hurry},
               {1.0f / 6.0f, look.late},  {0.05f, look.late},   {0.0f, look.late},
               {-1.0f, look.late}};
  for (const auto& c : cases) EXPECT_TRUE(Near(look.ColourFor(c.fill), c.expected)) << c.fill;
}

TEST_F(LookTest, ATileTakesItsSideColourAndItsArrowPointsTheWayItSlides) {
  const struct {
    LayoutPosition side;
    engine::Vec3 slide;
  } cases[] = {{LayoutPosition::Left, {1, 0, 0}},
               {LayoutPosition::Right, {-1, 0, 0}},
               {LayoutPosition::Top, {0, 0, -1}},
               {LayoutPosition::Bottom, {0, 0, 1}}};
  SidePalette palette;
  palette.sides = {engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}, engine::Color{0, 0, 1, 1},
                   engine::Color{1, 1, 0, 1}};
  for (const auto& c : cases) {
    engine::Node& node = scene().CreateNode("Tile");
    node.AddComponent<Tile>().LayoutPosition = c.side;
    engine::Node& body = node.AddChild("Body");
    body.AddComponent<engine::MeshRenderer>().SetEnabled(false);
    engine::Node& arrow = body.AddChild("Arrow");
    arrow.AddComponent<engine::MeshRenderer>().SetEnabled(false);
    node.AddComponent<TileLook>().palette = palette;
    platform.RunFrame();

    const auto* mesh = body.GetComponent<engine::MeshRenderer>();
    EXPECT_TRUE(mesh->Enabled());
    EXPECT_TRUE(Near(mesh->material.color, palette.Of(c.side))) << ToString(c.side);
    EXPECT_TRUE(arrow.GetComponent<engine::MeshRenderer>()->Enabled());
    // The mark lies flat (its quad's facing, -z, now points up) and its picture's top (+y) points along the
    // slide.
    const engine::Quat turn = arrow.LocalRotation();
    EXPECT_NEAR(turn.Rotate({0, 0, -1}).y, 1.0f, 1e-4f) << ToString(c.side);
    const engine::Vec3 pointing = turn.Rotate({0, 1, 0});
    EXPECT_NEAR(pointing.x, c.slide.x, 1e-4f) << ToString(c.side);
    EXPECT_NEAR(pointing.z, c.slide.z, 1e-4f) << ToString(c.side);
  }
}

TEST_F(LookTest, ALandedTileSquashesItsBodyBrieflyWithoutMovingTheTile) {
  engine::Node& node = scene().CreateNode("Tile");
  engine::Node& body = node.AddChild("Body");
  auto& squash = node.AddComponent<TileSquash>();
  squash.duration = 0.08f;
  platform.RunFrame();
  for (int i = 1; i <= 3; ++i) {  // a short slide
    node.SetPosition({0.1f * static_cast<float>(i), 0, 0});
    platform.RunFrame();
  }
  const engine::Vec3 landed = node.Position();
  float deepest = 1.0f;
  int squashedFrames = 0;
  for (int i = 0; i < 10; ++i) {
    platform.RunFrame();
    deepest = std::min(deepest, body.LocalScale().y);
    squashedFrames += squash.Squashing() ? 1 : 0;
  }
  EXPECT_LT(deepest, 0.99f);
  EXPECT_GE(deepest, squash.squashedHeight - 1e-4f);
  EXPECT_LE(squashedFrames, 5);  // 80 ms at 60 frames a second
  EXPECT_EQ(body.LocalScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(body.LocalPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(node.Position(), landed);
  EXPECT_EQ(node.LocalScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(LookTest, TheFramedBoardFitsItsAreaOnEveryWindowShapeAndFillsIt) {
  const engine::Vec2 screens[] = {{1080, 1920}, {390, 844}, {1920, 1080}, {1000, 1000}, {2400, 1080}};
  for (engine::Vec2 screen : screens) {
    platform.SetScreenSize(screen);
    engine::Node& node = scene().CreateNode("Camera");
    auto& camera = node.AddComponent<engine::Camera>();
    auto& framing = node.AddComponent<BoardFraming>();
    framing.Frame();
    // The design's area as the board's zone places it on this shape (ScreenShapes.hpp), on the screen.
    const engine::UiScreen ui = engine::UiScreen::Of({1080, 1920}, screen);
    const engine::Rect design{framing.areaX, framing.areaY, framing.areaWidth, framing.areaHeight};
    const engine::Rect area = ui.canvas.ToTarget(ScreenShapes::Board(design).MapDesign(design, ui));
    const float left = area.x, top = area.y, right = area.x + area.width, bottom = area.y + area.height;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int corner = 0; corner < 8; ++corner) {
      const engine::Vec3 h = framing.boardHalfExtents;
      const engine::Vec3 p = camera.WorldToScreenPoint(framing.boardCentre + engine::Vec3{(corner & 1) ? h.x : -h.x,
                                                                                          (corner & 2) ? h.y : -h.y,
                                                                                          (corner & 4) ? h.z : -h.z});
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_GE(minX, left - 0.5f) << screen.x << "x" << screen.y;
    EXPECT_LE(maxX, right + 0.5f) << screen.x << "x" << screen.y;
    EXPECT_GE(minY, top - 0.5f) << screen.x << "x" << screen.y;
    EXPECT_LE(maxY, bottom + 0.5f) << screen.x << "x" << screen.y;
    // As large as it can be: some corner touches the area's edge.
    const float slack = 0.01f * (right - left);
    EXPECT_TRUE(minX <= left + slack || maxX >= right - slack || minY <= top + slack || maxY >= bottom - slack)
        << screen.x << "x" << screen.y;
    scene().Destroy(node);
  }
}

// Where the board's area goes on each shape: the design's place at 9:16; on a tall phone centred between the
// HUD and the thumb zone's lower part (the same gaps above and below as in the design, the rest shared out);
// in landscape the height of the middle column less the banner's strip, centred across.
TEST(BoardZone, TheBoardsAreaFollowsTheScreensShape) {
  const engine::Rect design{65, 470, 950, 980};
  struct Case {
    engine::Vec2 screen;
    engine::Rect expected;  // canvas units
  };
  // 390 x 844: the canvas is 1080 wide, 1080 / 390 * 844 = 2337.2 tall, 208.6 above and below the design.
  const float tallHeight = 1080.0f / 390.0f * 844.0f;
  const float tallTop = -(tallHeight - 1920) * 0.5f;
  // The region runs from 470 below the screen's top to 470 above its bottom; the area (980 tall) centred in it.
  const float regionTop = tallTop + 470, regionHeight = tallHeight - 470 - 470;
  const Case cases[] = {
      {{1080, 1920}, design},
      {{540, 960}, design},
      {{390, 844}, {65, regionTop + (regionHeight - 980) * 0.5f, 950, 980}},
      // 1920 x 1080: the middle column, 1080 wide and 930 tall above the banner: 930 / 980 of the area.
      {{1920, 1080}, {960 - 950 * (930.0f / 980) * 0.5f, 0, 950 * (930.0f / 980), 930}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
    const engine::UiScreen ui = engine::UiScreen::Of({1080, 1920}, c.screen);
    const engine::Rect area = ScreenShapes::Board(design).MapDesign(design, ui);
    EXPECT_NEAR(area.x, c.expected.x, 0.01f);
    EXPECT_NEAR(area.y, c.expected.y, 0.01f);
    EXPECT_NEAR(area.width, c.expected.width, 0.01f);
    EXPECT_NEAR(area.height, c.expected.height, 0.01f);
  }
}

}  // namespace
}  // namespace Marrowen
