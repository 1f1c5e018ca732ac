// Instanced batching: draws grow with the kinds of things drawn, not with their number; a shader that does
// not build is reported and the rest still draws.
#include "BoardScene.hpp"
#include "engine/render/PrimitiveGeometry.hpp"

namespace engine::render_test {
namespace {

using BatchingTest = RenderDeviceTest;

// `cubes` bevelled cubes in the four side colours, some unlit, in rows.
RenderView Cubes(int cubes) {
  RenderView view = PerspectiveView({0, 9, -9}, Quat::Euler(45, 0, 0), 40, 1);
  view.clear = ClearMode::Gradient;
  view.clearTop = Hex(0xF3F7FB);
  view.clearBottom = Hex(0xD6E4F0);
  const std::uint32_t colours[4] = {0xE69F00, 0x0072B2, 0x009E73, 0xCC79A7};
  for (int i = 0; i < cubes; ++i) {
    MeshDraw cube = Mesh(PrimitiveMesh::Cube, {-3.5f + (i % 8), 0.2f, -3.5f + static_cast<float>(i / 8)},
                         {0.8f, 0.3f + 0.05f * (i % 3), 0.8f}, Hex(colours[i % 4]));
    cube.bevel = 0.1f;
    cube.unlit = i % 7 == 0;
    cube.rotation = Quat::Euler(0, 10.0f * i, 0);
    view.meshes.push_back(cube);
  }
  return view;
}

// Panels and captions interleaved as a screen lays them out: quad, glyph, glyph, quad, ...
void AddInterleavedUi(RenderFrame& frame, const BoardScene& scene, int quads, int glyphs) {
  for (int i = 0; i < std::max(quads, glyphs); ++i) {
    if (i < quads) {
      UiDraw panel;
      panel.x = 4.0f + (i % 6) * 40.0f;
      panel.y = 4.0f + (i / 6) * 30.0f;
      panel.width = 36;
      panel.height = 26;
      panel.cornerRadius = 6;
      panel.color = Hex(i % 2 == 0 ? 0xFF7A45 : 0xFFFFFF);
      frame.ui.push_back(panel);
    }
    if (i < glyphs) {
      frame.ui.push_back(scene.font.Glyph("012PLAY"[i % 7], 6.0f + (i % 10) * 24.0f, 170.0f + (i / 10) * 24.0f, 28,
                                          Hex(0x1F2A37), scene.fontTexture));
    }
  }
}

TEST_F(BatchingTest, SixtyCubesThirtyPanelsAndFortyGlyphsTakeAHandfulOfDraws) {
  BoardScene scene;
  RenderFrame frame = Frame(256, 256);
  frame.textures = &scene.textures;
  frame.shadows.enabled = true;
  frame.views.push_back(Cubes(60));
  AddInterleavedUi(frame, scene, 30, 40);
  Render(frame);
  const RenderStats full = device_->LastStats();
  EXPECT_LE(full.drawCalls, 15);

  // The same kinds of things, fewer of each: the same number of draws.
  RenderFrame few = Frame(256, 256);
  few.textures = &scene.textures;
  few.shadows.enabled = true;
  few.views.push_back(Cubes(6));
  AddInterleavedUi(few, scene, 3, 4);
  Render(few, ".few");
  EXPECT_EQ(full.drawCalls, device_->LastStats().drawCalls);
  EXPECT_LT(device_->LastStats().triangles, full.triangles);

  // Triangles count every instance.
  const auto cubeTriangles = static_cast<int>(BuildPrimitive(PrimitiveMesh::Cube).indices.size() / 3);
  EXPECT_GE(full.triangles, 60 * cubeTriangles);
}

TEST_F(BatchingTest, UntexturedPanelsJoinTheGlyphsDrawAndANewTextureStartsAnother) {
  BoardScene scene;
  RenderFrame frame = Frame(256, 256);
  frame.textures = &scene.textures;
  AddInterleavedUi(frame, scene, 30, 40);
  Render(frame);
  EXPECT_EQ(1, device_->LastStats().drawCalls);

  // An arrow image in the middle: the atlas, the arrow, the atlas again.
  UiDraw arrow;
  arrow.x = 100;
  arrow.y = 100;
  arrow.width = arrow.height = 40;
  arrow.texture = scene.arrowTexture;
  arrow.color = Hex(0x0072B2);
  frame.ui.insert(frame.ui.begin() + 35, arrow);
  Render(frame, ".with_image");
  EXPECT_EQ(3, device_->LastStats().drawCalls);
}

TEST_F(BatchingTest, MeshesBatchByShapeAndTexture) {
  BoardScene scene;
  RenderFrame frame = Frame(128, 128);
  frame.textures = &scene.textures;
  frame.views.push_back(Cubes(16));
  Render(frame, ".cubes");
  const int cubesOnly = device_->LastStats().drawCalls;  // the gradient and one cube draw
  // Spheres make one more draw however many; a textured cube one more again.
  for (int i = 0; i < 5; ++i) {
    frame.views[0].meshes.push_back(
        Mesh(PrimitiveMesh::Sphere, {-2.0f + i, 1.2f, 0}, {0.5f, 0.5f, 0.5f}, Hex(0x2BB673)));
  }
  Render(frame, ".spheres");
  EXPECT_EQ(cubesOnly + 1, device_->LastStats().drawCalls);
  MeshDraw textured = Mesh(PrimitiveMesh::Cube, {0, 1.5f, 2}, {1, 0.3f, 1}, Hex(0xE69F00));
  textured.texture = scene.fontTexture;  // a single-channel texture: drawn as a transparent mask
  frame.views[0].meshes.push_back(textured);
  Render(frame, ".textured");
  EXPECT_EQ(cubesOnly + 2, device_->LastStats().drawCalls);
}

TEST_F(BatchingTest, AShaderThatDoesNotCompileIsReportedAndTheRestStillDraws) {
  gles3::ShaderSources sources = gles3::DefaultShaderSources();
  sources.uiFragment =
      "#version 300 es\nprecision highp float;\nout vec4 fragColor;\nvoid main() { fragColor = oops; }\n";
  log_->Clear();
  Gles3Device broken(sources);
  EXPECT_FALSE(broken.Ready());
  ASSERT_EQ(1u, log_->Lines().size());
  EXPECT_EQ(LogLevel::Error, log_->Lines()[0].level);
  EXPECT_EQ(0u, log_->Lines()[0].text.rfind("Render: the fragment shader of 'ui' does not compile: ", 0))
      << log_->Lines()[0].text;
  EXPECT_GT(log_->Lines()[0].text.size(), std::string("Render: the fragment shader of 'ui' does not compile: ").size());
  log_->Clear();

  RenderFrame frame = Frame(64, 64);
  RenderView view = OrthographicView({0, 0, -10}, Quat{}, 2, 1);
  view.clearTop = Color::White();
  MeshDraw cube = Mesh(PrimitiveMesh::Cube, {-1, 0, 0}, {2, 4, 1}, Hex(0x009E73));
  cube.unlit = true;
  view.meshes.push_back(cube);
  frame.views.push_back(view);
  UiDraw panel;
  panel.x = 32;
  panel.width = 32;
  panel.height = 64;
  panel.color = Hex(0xE5484D);
  frame.ui.push_back(panel);
  const std::optional<Bitmap> picture = broken.DrawToBitmap(frame);
  ASSERT_TRUE(picture.has_value());
  SavePicture(*picture, "");
  EXPECT_LE(MaxChannelDifference(Bytes(cube.color), PixelAt(*picture, 10, 32)), 1);
  EXPECT_LE(MaxChannelDifference({255, 255, 255, 255}, PixelAt(*picture, 50, 32)), 1);  // no UI
  EXPECT_TRUE(log_->Lines().empty());
}

}  // namespace
}  // namespace engine::render_test
