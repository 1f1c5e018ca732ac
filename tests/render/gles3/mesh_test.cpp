// Meshes on screen: where they land under each projection, how they are lit, their side colours and
// textures, transparency, and smooth (multisampled) edges.
#include "RenderFixture.hpp"

namespace engine::render_test {
namespace {

using MeshTest = RenderDeviceTest;

Rgba At(const Bitmap& picture, Vec2 pixel) {
  return PixelAt(picture, static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

// A camera at `eye` looking at the origin (no roll).
RenderView LookingAtOrigin(Vec3 eye, float aspect) {
  const float pitch = std::atan2(eye.y, std::hypot(eye.x, eye.z)) * 180.0f / 3.14159265f;
  const float yaw = std::atan2(-eye.x, -eye.z) * 180.0f / 3.14159265f;
  return PerspectiveView(eye, Quat::Euler(pitch, yaw, 0), 40, aspect);
}

TEST_F(MeshTest, ALitCubeShowsItsColourWhereItProjectsAndItsLitFaceIsBrighter) {
  const Vec3 eye{0, 2.5f, -5};
  MeshDraw cube = Mesh(PrimitiveMesh::Cube, {0, 0, 0}, {1.6f, 1.6f, 1.6f}, Hex(0xE69F00));
  cube.rotation = Quat::Euler(0, 45, 0);
  cube.bevel = 0.1f;
  // The two side faces turned to the camera: their centres, and how squarely each faces a light.
  std::vector<Vec3> faceNormals;
  for (const Vec3 local : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
    const Vec3 n = cube.rotation.Rotate(local);
    if (Dot(n, eye) > 0) faceNormals.push_back(n);
  }
  ASSERT_EQ(2u, faceNormals.size());

  for (const float lightX : {0.3f, -0.3f}) {
    RenderFrame frame = Frame(160, 120);
    frame.light.direction = Normalized({lightX, -1, 0.5f});
    RenderView view = LookingAtOrigin(eye, 160.0f / 120.0f);
    view.clearTop = Hex(0xF3F7FB);
    view.meshes.push_back(cube);
    frame.views.push_back(view);
    const Bitmap picture = Render(frame, lightX > 0 ? ".light_from_left" : ".light_from_right");

    const Rgba top = At(picture, ProjectToPixel(view, 160, 120, {0, 0.8f, 0}));
    EXPECT_LE(MaxChannelDifference(Bytes(cube.color), top), 24) << top.r << "," << top.g << "," << top.b;
    float brightness[2];
    float facing[2];
    for (int i = 0; i < 2; ++i) {
      brightness[i] = Luminance(At(picture, ProjectToPixel(view, 160, 120, faceNormals[i] * 0.8f)));
      facing[i] = Dot(faceNormals[i], -frame.light.direction);
    }
    const int lit = facing[0] > facing[1] ? 0 : 1;
    EXPECT_GT(brightness[lit], brightness[1 - lit] + 8) << "light x " << lightX;
    // Well beside the cube: the background.
    EXPECT_LE(MaxChannelDifference(Bytes(view.clearTop), At(picture, ProjectToPixel(view, 160, 120, {2.2f, 0, 0}))), 1);
  }
}

TEST_F(MeshTest, BevelsCatchTheLightAndTopsAreBrighterThanFronts) {
  RenderFrame frame = Frame(240, 240);
  const Quat tilt = Quat::Euler(57, 0, 0);
  RenderView view = PerspectiveView(tilt.Rotate({0, 0, -3.0f}), tilt, 38, 1);
  view.clearTop = Hex(0xF3F7FB);
  MeshDraw tile = Mesh(PrimitiveMesh::Cube, {0, 0.18f, 0}, {0.92f, 0.36f, 0.92f}, Hex(0x0072B2));
  tile.bevel = 0.12f;
  view.meshes.push_back(tile);
  frame.views.push_back(view);
  const Bitmap picture = Render(frame);

  // The middle of the rounded top-front edge, the flat front face's middle and the top face's middle.
  const float r = 0.12f, s = 0.7071f;
  const Vec3 bevel{0, 0.18f + (0.18f - r) + r * s, -(0.46f - r) - r * s};
  const float front = Luminance(At(picture, ProjectToPixel(view, 240, 240, {0, 0.18f, -0.46f})));
  const float edge = Luminance(At(picture, ProjectToPixel(view, 240, 240, bevel)));
  const float top = Luminance(At(picture, ProjectToPixel(view, 240, 240, {0, 0.36f, 0})));
  EXPECT_GT(edge, front + 10);
  EXPECT_GT(top, front + 10);
}

TEST_F(MeshTest, UnlitMeshesShowTheirExactColour) {
  RenderFrame frame = Frame(64, 64);
  RenderView view = LookingAtOrigin({1, 3, -4}, 1);
  view.clearTop = Hex(0x1F2A37);
  MeshDraw sphere = Mesh(PrimitiveMesh::Sphere, {0, 0, 0}, {2, 2, 2}, Hex(0x2BB673));
  sphere.unlit = true;
  view.meshes.push_back(sphere);
  frame.views.push_back(view);
  const Bitmap picture = Render(frame);
  for (const Vec3 point : {Vec3{0, 0, 0}, Vec3{0.5f, 0.5f, 0}, Vec3{-0.6f, -0.3f, 0}}) {
    EXPECT_LE(MaxChannelDifference(Bytes(sphere.color), At(picture, ProjectToPixel(view, 64, 64, point))), 1);
  }
}

TEST_F(MeshTest, OrthographicSizeDoesNotShrinkWithDistance) {
  RenderFrame frame = Frame(64, 64);
  // 2 world units above and below the centre: 16 pixels per unit.
  RenderView view = OrthographicView({0, 0, -10}, Quat{}, 2, 1);
  view.clearTop = Hex(0xFFFFFF);
  MeshDraw nearCube = Mesh(PrimitiveMesh::Cube, {-1, 1, 0}, {1, 1, 1}, Hex(0xE5484D));
  MeshDraw farCube = Mesh(PrimitiveMesh::Cube, {1, -1, 40}, {1, 1, 1}, Hex(0x0072B2));
  nearCube.unlit = farCube.unlit = true;
  view.meshes = {nearCube, farCube};
  frame.views.push_back(view);
  const Bitmap picture = Render(frame);

  auto span = [&](int row, Color color, int& first) {
    int count = 0;
    first = -1;
    for (int x = 0; x < 64; ++x) {
      if (MaxChannelDifference(Bytes(color), PixelAt(picture, x, row)) <= 2) {
        if (first < 0) first = x;
        ++count;
      }
    }
    return count;
  };
  int nearLeft = 0, farLeft = 0;
  EXPECT_EQ(16, span(16, nearCube.color, nearLeft));  // row 16 is world y = 0.97
  EXPECT_EQ(16, span(48, farCube.color, farLeft));    // row 48 is world y = -1.03
  EXPECT_EQ(8, nearLeft);                             // x from -1.5 to -0.5
  EXPECT_EQ(40, farLeft);                             // x from 0.5 to 1.5
}

TEST_F(MeshTest, SideColourPaintsCylinderSidesAndTheCubesBevelBand) {
  RenderFrame frame = Frame(200, 100);
  RenderView view = LookingAtOrigin({0, 3, -5}, 2);
  view.clearTop = Hex(0xF3F7FB);
  MeshDraw coin = Mesh(PrimitiveMesh::Cylinder, {-1.2f, 0, 0}, {1.6f, 0.25f, 1.6f}, Hex(0xF5C518));
  coin.sideColor = Hex(0x0072B2);
  MeshDraw tile = Mesh(PrimitiveMesh::Cube, {1.2f, 0, 0}, {1.6f, 0.8f, 1.6f}, Hex(0xF5C518));
  tile.sideColor = Hex(0x0072B2);
  tile.bevel = 0.35f;
  MeshDraw plain = Mesh(PrimitiveMesh::Cylinder, {0, 0, 3}, {1.2f, 0.25f, 1.2f}, Hex(0xF5C518));
  view.meshes = {coin, tile, plain};
  frame.views.push_back(view);
  const Bitmap picture = Render(frame);

  auto yellow = [](Rgba c) { return c.r > c.b + 60; };
  auto blue = [](Rgba c) { return c.b > c.r + 60; };
  EXPECT_TRUE(yellow(At(picture, ProjectToPixel(view, 200, 100, {-1.2f, 0.25f, 0}))));  // cap
  EXPECT_TRUE(blue(At(picture, ProjectToPixel(view, 200, 100, {-1.2f, 0, -0.8f}))));    // side
  EXPECT_TRUE(yellow(At(picture, ProjectToPixel(view, 200, 100, {1.2f, 0.4f, 0}))));    // top face
  const float r = 0.35f, s = 0.7071f;
  EXPECT_TRUE(blue(At(picture, ProjectToPixel(view, 200, 100, {1.2f, 0.05f + r * s, -0.45f - r * s}))));  // band
  // Without a side colour the sides take the colour.
  EXPECT_TRUE(yellow(At(picture, ProjectToPixel(view, 200, 100, {0, 0, 3 - 0.6f}))));
}

TEST_F(MeshTest, ACubesTextureCoversItsTopFaceOnly) {
  TextureRegistry textures;
  auto red = std::make_shared<Bitmap>(Bitmap{2, 2, PixelFormat::RGBA8, std::vector<std::uint8_t>(16, 255)});
  for (int i = 0; i < 4; ++i) red->pixels[i * 4 + 1] = red->pixels[i * 4 + 2] = 30;
  RenderFrame frame = Frame(128, 96);
  frame.textures = &textures;
  RenderView view = LookingAtOrigin({0, 3, -4}, 128.0f / 96.0f);
  MeshDraw cube = Mesh(PrimitiveMesh::Cube, {0, 0, 0}, {2, 1, 2}, Color::White());
  cube.texture = textures.Set("red", red);
  cube.bevel = 0.1f;
  view.meshes.push_back(cube);
  frame.views.push_back(view);
  const Bitmap picture = Render(frame);

  const Rgba top = At(picture, ProjectToPixel(view, 128, 96, {0, 0.5f, 0}));
  const Rgba front = At(picture, ProjectToPixel(view, 128, 96, {0, 0, -1}));
  EXPECT_GT(top.r, top.g + 120);
  EXPECT_LT(std::abs(front.r - front.g), 30);  // white, in shade
}

TEST_F(MeshTest, TransparentMeshesBlendOverOpaqueOnesBackToFront) {
  RenderFrame frame = Frame(64, 64);
  RenderView view = OrthographicView({0, 0, -10}, Quat{}, 2, 1);
  view.clearTop = Color::White();
  auto quad = [](Vec3 position, Color color) {
    MeshDraw draw = Mesh(PrimitiveMesh::Quad, position, {2, 2, 1}, color);
    draw.unlit = true;
    return draw;
  };
  // Listed nearest first: the device must still draw the opaque one first and the others far to near.
  view.meshes = {quad({-1, 1, 0}, {0, 0, 1, 0.5f}), quad({-1, 1, 1}, {1, 0, 0, 1}),         // over red
                 quad({1, -1, 0}, {0, 0, 1, 0.5f}), quad({1, -1, 0.5f}, {0, 1, 0, 0.5f})};  // blue over green
  frame.views.push_back(view);
  const Bitmap picture = Render(frame);

  const Rgba overRed = PixelAt(picture, 16, 16);
  EXPECT_NEAR(128, overRed.r, 3);
  EXPECT_NEAR(0, overRed.g, 3);
  EXPECT_NEAR(128, overRed.b, 3);
  // White, then green at half, then blue at half: (0.25, 0.5, 0.75).
  const Rgba stacked = PixelAt(picture, 48, 48);
  EXPECT_NEAR(64, stacked.r, 3);
  EXPECT_NEAR(128, stacked.g, 3);
  EXPECT_NEAR(191, stacked.b, 3);
  EXPECT_EQ(255, stacked.a);
}

TEST_F(MeshTest, TransparentKindsShareDrawsUnlessTheyOverlap) {
  auto ball = [](PrimitiveMesh shape, Vec3 position, Color color) {
    MeshDraw draw = Mesh(shape, position, {0.8f, 0.8f, 0.8f}, color);
    draw.unlit = true;
    return draw;
  };
  // Side by side, far to near, the two kinds alternating: two draws, however they interleave in depth.
  RenderFrame apart = Frame(128, 32);
  RenderView row = OrthographicView({0, 0, -10}, Quat{}, 0.5f, 4);
  row.clearTop = Color::White();
  for (int i = 0; i < 6; ++i) {
    MeshDraw draw = ball(i % 2 == 0 ? PrimitiveMesh::Sphere : PrimitiveMesh::Cube, {-1.7f + 0.68f * i, 0, 5.0f - i},
                         {0.3f, 0.4f, 0.9f, 0.5f});
    draw.scale = {0.5f, 0.5f, 0.5f};
    row.meshes.push_back(draw);
  }
  apart.views.push_back(row);
  Render(apart, ".apart");
  const int apartDraws = device_->LastStats().drawCalls;

  // Stacked in front of each other: sphere, cube, sphere from far to near must stay three draws in order.
  RenderFrame stacked = Frame(32, 32);
  RenderView view = OrthographicView({0, 0, -10}, Quat{}, 1, 1);
  view.clearTop = Color::White();
  view.meshes = {ball(PrimitiveMesh::Sphere, {0, 0, -2}, {0, 0, 1, 0.5f}),  // nearest, listed first
                 ball(PrimitiveMesh::Sphere, {0, 0, 2}, {1, 0, 0, 0.5f}),
                 ball(PrimitiveMesh::Cube, {0, 0, 0}, {0, 1, 0, 0.5f})};
  stacked.views.push_back(view);
  const Bitmap picture = Render(stacked, ".stacked");
  EXPECT_EQ(apartDraws + 1, device_->LastStats().drawCalls);
  // White, red at half, green at half, blue at half.
  const Rgba centre = PixelAt(picture, 16, 16);
  EXPECT_NEAR(64, centre.r, 3);
  EXPECT_NEAR(96, centre.g, 3);
  EXPECT_NEAR(159, centre.b, 3);
}

TEST_F(MeshTest, EdgesAreMultisampled) {
  RenderFrame frame = Frame(64, 64);
  RenderView view = OrthographicView({0, 0, -10}, Quat{}, 2, 1);
  view.clearTop = Hex(0x1F2A37);
  MeshDraw cube = Mesh(PrimitiveMesh::Cube, {0, 0, 0}, {2.4f, 2.4f, 1}, Hex(0xF3F7FB));
  cube.rotation = Quat::Euler(0, 0, 17);
  cube.unlit = true;
  view.meshes.push_back(cube);
  frame.views.push_back(view);
  const Bitmap picture = Render(frame);
  if (device_->OffscreenSamples() <= 1) GTEST_SKIP() << "this GPU offers no multisampled target";

  // Every row crossing the slanted edges has a pixel between the two colours on most of its crossings.
  int crossings = 0, blended = 0;
  for (int y = 16; y < 48; ++y) {
    for (int x = 1; x < 64; ++x) {
      const int before = PixelAt(picture, x - 1, y).r, now = PixelAt(picture, x, y).r;
      const bool inside = now > 200, wasInside = before > 200;
      if (inside != wasInside) ++crossings;
    }
    for (int x = 0; x < 64; ++x) {
      const int v = PixelAt(picture, x, y).r;
      if (v > 0x1F + 20 && v < 0xF3 - 20) ++blended;
    }
  }
  ASSERT_GT(crossings, 0);
  EXPECT_GE(blended, crossings * 2 / 3);
}

}  // namespace
}  // namespace engine::render_test
