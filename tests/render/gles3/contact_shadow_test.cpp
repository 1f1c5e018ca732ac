// Contact shadows: a soft blob on the plane under each caster, fading as it rises, only on drawn surfaces,
// hidden by what stands in front, all in one draw.
#include "RenderFixture.hpp"

namespace engine::render_test {
namespace {

// Fixture for the shadow tests, each of which compares brightness at chosen points of a plain
// board seen from above. TopDown builds the frame, the test adds casters to views[0], and GroundAt
// reads the board back at a world x and z. Because the view is orthographic and looks straight
// down, a tile's height never moves its outline, so a point beside the tile stays uncovered
// however high it rises.
class ContactShadowTest : public RenderDeviceTest {
 protected:
  // Seen from straight above: 20 pixels per world unit, the origin in the middle of 120 × 120 pixels.
  static RenderFrame TopDown(bool shadows, bool ground = true) {
    RenderFrame frame;
    frame.width = frame.height = 120;
    frame.shadows.enabled = shadows;
    frame.shadows.planeY = 0;
    frame.shadows.opacity = 0.35f;
    frame.shadows.softness = 0.35f;
    frame.shadows.fadeHeight = 2.0f;
    RenderView view = OrthographicView({0, 10, 0}, Quat::Euler(90, 0, 0), 3, 1);
    view.clearTop = Hex(0xD6E4F0);
    if (ground) {
      // One unit thick and centred at -0.5, so its top lies at y = 0, exactly on the shadow plane.
      // At 8 units wide it overfills the 6 units in view. It must not cast, or it would add a
      // shadow of its own to every frame.
      MeshDraw board = Mesh(PrimitiveMesh::Cube, {0, -0.5f, 0}, {8, 1, 8}, Hex(0xFFFFFF));
      board.castShadows = false;
      view.meshes.push_back(board);
    }
    frame.views.push_back(view);
    return frame;
  }
  // A unit cube, so a centre at y = 0.5 rests it on the plane and its sides stand at x and z =
  // ±0.5.
  static MeshDraw Tile(Vec3 position) {
    MeshDraw tile = Mesh(PrimitiveMesh::Cube, position, {1, 1, 1}, Hex(0xE69F00));
    tile.bevel = 0.1f;
    return tile;
  }
  static Vec2 Pixel(const RenderFrame& frame, Vec3 world) {
    return ProjectToPixel(frame.views.front(), frame.width, frame.height, world);
  }
  // Reads whatever is drawn at that point, so x and z must not lie under a tile. For example x =
  // 0.6 lands at pixel 72, two pixels outside the edge of a tile at the origin, at pixel 70.
  static int GroundAt(const Bitmap& picture, const RenderFrame& frame, float x, float z) {
    const Vec2 p = Pixel(frame, {x, 0, z});
    return static_cast<int>(Luminance(PixelAt(picture, static_cast<int>(p.x), static_cast<int>(p.y))));
  }
};

TEST_F(ContactShadowTest, DarkensThePlaneJustBesideTheCasterButNotFarAway) {
  // The two frames differ only in the shadow switch, so any change in a pixel comes from the
  // shadow.
  RenderFrame without = TopDown(false);
  without.views[0].meshes.push_back(Tile({0, 0.5f, 0}));
  RenderFrame with = TopDown(true);
  with.views[0].meshes.push_back(Tile({0, 0.5f, 0}));
  const Bitmap plain = Render(without, ".without");
  const Bitmap shaded = Render(with);

  EXPECT_LT(GroundAt(shaded, with, 0.6f, 0), GroundAt(plain, without, 0.6f, 0) - 20);
  EXPECT_LT(GroundAt(shaded, with, 0, -0.6f), GroundAt(plain, without, 0, -0.6f) - 20);
  // Fainter further out, gone beyond the blur.
  EXPECT_GT(GroundAt(shaded, with, 0.8f, 0), GroundAt(shaded, with, 0.6f, 0));
  // With the tile's edge at 0.5 and a softness of 0.35, the sample at 0.8 is still inside the
  // blur, while 1.1 is 0.6 out and must match the plain board.
  EXPECT_NEAR(GroundAt(plain, without, 2.5f, 2.5f), GroundAt(shaded, with, 2.5f, 2.5f), 1);
  EXPECT_NEAR(GroundAt(plain, without, 1.1f, 0), GroundAt(shaded, with, 1.1f, 0), 1);
  // The tile itself is untouched.
  const Vec2 top = Pixel(with, {0, 1, 0});
  EXPECT_LE(MaxChannelDifference(PixelAt(plain, static_cast<int>(top.x), static_cast<int>(top.y)),
                                 PixelAt(shaded, static_cast<int>(top.x), static_cast<int>(top.y))),
            1);
}

TEST_F(ContactShadowTest, FadesAsTheCasterRisesAndIsGoneAtTheFadeHeight) {
  const RenderFrame plainFrame = TopDown(false);
  const int plain = GroundAt(Render(plainFrame, ".plain"), plainFrame, 0.6f, 0);
  // Starting from 0 also demands that the darkest shadow, under a resting tile, is not fully
  // black.
  int previous = 0;
  for (const float height : {0.0f, 1.0f, 1.7f, 2.05f}) {
    RenderFrame frame = TopDown(true);
    // Adding 0.5 puts the tile's underside, not its centre, at the given height. The last step,
    // 2.05, is just past the fade height of 2, where the ground must equal the plain board
    // exactly.
    frame.views[0].meshes.push_back(Tile({0, 0.5f + height, 0}));
    const int ground = GroundAt(Render(frame, ".at" + std::to_string(static_cast<int>(height * 100))), frame, 0.6f, 0);
    EXPECT_GT(ground, previous) << height;
    if (height < 2.0f) {
      EXPECT_LT(ground, plain) << height;
    } else {
      EXPECT_EQ(plain, ground);
    }
    previous = ground;
  }
}

TEST_F(ContactShadowTest, OnlyCastersThatCastAndOnlyWhenEnabled) {
  const RenderFrame plainFrame = TopDown(false);
  const int plain = GroundAt(Render(plainFrame, ".plain"), plainFrame, 0.6f, 0);
  // Each half turns off one switch and leaves the other on: here shadows are enabled but the tile
  // does not cast, below the tile casts but shadows are disabled.
  RenderFrame quiet = TopDown(true);
  MeshDraw tile = Tile({0, 0.5f, 0});
  tile.castShadows = false;
  quiet.views[0].meshes.push_back(tile);
  EXPECT_EQ(plain, GroundAt(Render(quiet, ".not_casting"), quiet, 0.6f, 0));
  RenderFrame disabled = TopDown(false);
  disabled.views[0].meshes.push_back(Tile({0, 0.5f, 0}));
  EXPECT_EQ(plain, GroundAt(Render(disabled, ".disabled"), disabled, 0.6f, 0));
}

TEST_F(ContactShadowTest, FallsOnlyOnDrawnSurfacesAndHidesBehindWhatStandsInFront) {
  // No ground: the background next to the tile stays as it is.
  RenderFrame bare = TopDown(true, false);
  bare.views[0].meshes.push_back(Tile({0, 0.5f, 0}));
  const Bitmap air = Render(bare, ".no_ground");
  const Vec2 beside = Pixel(bare, {0.6f, 0, 0});
  EXPECT_LE(MaxChannelDifference(Bytes(bare.views[0].clearTop),
                                 PixelAt(air, static_cast<int>(beside.x), static_cast<int>(beside.y))),
            0);

  // A low plate standing where the shadow falls, itself casting none, shows unshaded over it.
  MeshDraw plate = Mesh(PrimitiveMesh::Cube, {0.75f, 0.1f, 0}, {0.3f, 0.2f, 0.3f}, Hex(0x009E73));
  // The plate covers x from 0.6 to 0.9, inside the tile's blur, and its top is at y = 0.2, above
  // the shadow plane. Were it a caster, its own shadow would mix into the comparison.
  plate.castShadows = false;
  RenderFrame alone = TopDown(false);
  alone.views[0].meshes.push_back(plate);
  RenderFrame both = TopDown(true);
  // Rebuilds the list as board, tile, plate. The first element is the board that TopDown added,
  // copied into the new list before the old one is replaced.
  both.views[0].meshes = {both.views[0].meshes[0], Tile({0, 0.5f, 0}), plate};
  const Bitmap reference = Render(alone, ".plate_alone");
  const Bitmap shaded = Render(both, ".plate_in_shadow");
  const Vec2 onPlate = Pixel(both, {0.75f, 0.2f, 0});
  EXPECT_LE(MaxChannelDifference(PixelAt(reference, static_cast<int>(onPlate.x), static_cast<int>(onPlate.y)),
                                 PixelAt(shaded, static_cast<int>(onPlate.x), static_cast<int>(onPlate.y))),
            1);
}

TEST_F(ContactShadowTest, EveryShadowOfAViewIsOneDraw) {
  RenderFrame one = TopDown(true);
  one.views[0].meshes.push_back(Tile({0, 0.5f, 0}));
  Render(one, ".one");
  const int oneCaster = device_->LastStats().drawCalls;
  RenderFrame many = TopDown(true);
  // Twelve casters alternate between cube and sphere, with centres from 0.2 to 0.5 and a scale of
  // 0.4. Their undersides therefore sit between 0 and 0.3, well below the fade height, so each
  // still has a shadow to draw.
  for (int i = 0; i < 12; ++i) {
    MeshDraw draw = Tile({-2.5f + 0.45f * i, 0.5f, (i % 3) - 1.0f});
    draw.mesh = i % 2 == 0 ? PrimitiveMesh::Cube : PrimitiveMesh::Sphere;
    draw.scale = {0.4f, 0.4f, 0.4f};
    draw.position.y = 0.2f + 0.1f * (i % 4);
    many.views[0].meshes.push_back(draw);
  }
  Render(many, ".many");
  // One more draw for the second shape kind; the shadows stay one.
  EXPECT_EQ(oneCaster + 1, device_->LastStats().drawCalls);
  RenderFrame none = TopDown(false);
  none.views[0].meshes.push_back(Tile({0, 0.5f, 0}));
  Render(none, ".none");
  // Same meshes as the first frame but no shadows: exactly one draw fewer, which shows that the
  // shadow pass was that one draw.
  EXPECT_EQ(oneCaster - 1, device_->LastStats().drawCalls);
}

}  // namespace
}  // namespace engine::render_test
