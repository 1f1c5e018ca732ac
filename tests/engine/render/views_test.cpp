// The views of a frame: one per camera in depth order, its projection, the meshes it shows, the light.
#include <cmath>
#include <vector>

#include "AllocationCounter.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "support/RenderSceneFixture.hpp"
#include "support/TestFont.hpp"

namespace engine::testing {
namespace {

// Where a world point lands on the target through a view, in pixels, and its depth in clip space.
Vec3 ThroughView(const RenderView& view, Vec3 world, Vec2 target) {
  const Vec3 ndc = (view.projection * view.view).TransformPoint(world);
  return {(ndc.x + 1.0f) * 0.5f * target.x, (1.0f - ndc.y) * 0.5f * target.y, ndc.z};
}

TEST_F(RenderSceneTest, ViewsProjectWorldPointsWhereTheCameraDoes) {
  const Vec2 screens[] = {{1080, 1920}, {1600, 900}};
  const Vec3 points[] = {{0, 0, 0}, {2.5f, 0.5f, 1}, {-3, 1, -2}, {1, -0.5f, 4}, {-4, 2, 3}};
  Camera& camera = MakeCamera("Camera", {0.5f, 14, -6}, Quat::Euler(58, -12, 3));
  camera.fieldOfView = 38;
  camera.orthographicSize = 6;
  camera.nearClipPlane = 0.5f;
  camera.farClipPlane = 80;
  for (const Vec2 screen : screens) {
    platform.SetScreenSize(screen);
    for (const Projection projection : {Projection::Perspective, Projection::Orthographic}) {
      SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
                   (projection == Projection::Perspective ? " perspective" : " orthographic"));
      camera.projection = projection;
      const RenderFrame& built = Build();
      ASSERT_EQ(built.views.size(), 1u);
      const RenderView& view = built.views[0];
      for (const Vec3 point : points) {
        const Vec3 expected = camera.WorldToScreenPoint(point);
        const Vec3 actual = ThroughView(view, point, screen);
        EXPECT_NEAR(actual.x, expected.x, 0.02f);
        EXPECT_NEAR(actual.y, expected.y, 0.02f);
        EXPECT_GT(actual.z, -1.0f);  // between the clip planes
        EXPECT_LT(actual.z, 1.0f);
      }
      // The near and far planes are the ends of clip depth.
      const Vec3 forward = camera.GetNode().Rotation().Rotate({0, 0, 1});
      const Vec3 eye = camera.GetNode().Position();
      EXPECT_NEAR(ThroughView(view, eye + forward * camera.nearClipPlane, screen).z, -1.0f, 1e-3f);
      EXPECT_NEAR(ThroughView(view, eye + forward * camera.farClipPlane, screen).z, 1.0f, 1e-3f);
      EXPECT_EQ(view.eye, eye);
    }
  }
}

TEST_F(RenderSceneTest, CamerasMakeViewsInOrderOfDepth) {
  struct Case {
    const char* name;
    int depth;
    ClearMode clear;
    bool shown;
  };
  const Case cases[] = {
      {"Overlay", 2, ClearMode::DepthOnly, true},     {"Back", -1, ClearMode::Gradient, true},
      {"Disabled", -5, ClearMode::SolidColor, false}, {"Overlay2", 2, ClearMode::DepthOnly, true},
      {"Middle", 0, ClearMode::SolidColor, true},     {"Hidden", -3, ClearMode::SolidColor, false},
  };
  float x = 0;
  for (const Case& c : cases) {
    Camera& camera = MakeCamera(c.name, {x++, 0, 0}, {});
    camera.depth = c.depth;
    camera.clearMode = c.clear;
    camera.backgroundColor = {0.1f * x, 0.2f, 0.3f, 1};
    camera.backgroundColorBottom = {0.9f, 0.8f, 0.1f * x, 1};
  }
  scene().Find("Disabled")->GetComponent<Camera>()->SetEnabled(false);
  scene().Find("Hidden")->SetActive(false);

  const RenderFrame& built = Build();
  const std::vector<const char*> expected{"Back", "Middle", "Overlay", "Overlay2"};  // equal depths keep scene order
  ASSERT_EQ(built.views.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    const Node& node = *scene().Find(expected[i]);
    const Camera& camera = *node.GetComponent<Camera>();
    const RenderView& view = built.views[i];
    EXPECT_EQ(view.eye, node.Position());
    EXPECT_EQ(view.clear, camera.clearMode);
    EXPECT_EQ(view.clearTop, camera.backgroundColor);
    // A gradient runs to the bottom colour; a solid clear is one colour.
    EXPECT_EQ(view.clearBottom,
              camera.clearMode == ClearMode::Gradient ? camera.backgroundColorBottom : camera.backgroundColor);
  }
}

TEST_F(RenderSceneTest, ViewsShowTheActiveMeshesOnTheirCamerasLayers) {
  const int board = engine.Layers().Define("Board");
  Camera& everything = MakeCamera("Everything", {0, 10, 0}, Quat::Euler(90, 0, 0));
  Camera& boardOnly = MakeCamera("BoardOnly", {0, 10, 0}, Quat::Euler(90, 0, 0));
  boardOnly.SetCullingMask({"Board"});
  boardOnly.depth = 1;

  Node& parent = scene().CreateNode("Parent");
  parent.SetPosition({1, 2, 3});
  parent.SetRotation(Quat::Euler(0, 90, 0));
  parent.SetLocalScale({2, 3, 4});
  Node& hiddenParent = scene().CreateNode("HiddenParent");
  hiddenParent.SetActive(false);
  struct Case {
    const char* name;
    int layer;
    Node* parent;
    bool active;
    bool enabled;
  };
  const Case cases[] = {
      {"Ground", LayerRegistry::kDefault, nullptr, true, true},
      {"Tile", board, nullptr, true, true},
      {"DisabledTile", board, nullptr, true, false},
      {"InactiveTile", board, nullptr, false, true},
      {"UnderHiddenParent", board, &hiddenParent, true, true},
      {"ChildTile", board, &parent, true, true},
      {"ChildGround", LayerRegistry::kDefault, &parent, true, true},
  };
  float id = 0;
  for (const Case& c : cases) {
    MeshRenderer& mesh = MakeMesh(c.name, {id, 0, 1}, c.parent);
    mesh.material.color = {id++ / 10.0f, 0, 0, 1};
    mesh.GetNode().SetLayer(c.layer);
    mesh.GetNode().SetLocalRotation(Quat::Euler(10, 20, 30));
    mesh.GetNode().SetLocalScale({0.5f, 1, 1.5f});
    mesh.SetEnabled(c.enabled);
    mesh.GetNode().SetActive(c.active);
  }
  scene().Destroy(MakeMesh("Destroyed", {}).GetNode());

  auto names = [&](const RenderView& view) {
    std::vector<std::string> shown;
    for (const MeshDraw& draw : view.meshes) {
      shown.push_back(cases[static_cast<std::size_t>(std::lround(draw.color.r * 10))].name);
    }
    return shown;
  };
  const RenderFrame& built = Build();
  ASSERT_EQ(built.views.size(), 2u);
  // In node-tree order: the parent (created first) with its children, then the later roots.
  EXPECT_EQ(names(built.views[0]), (std::vector<std::string>{"ChildTile", "ChildGround", "Ground", "Tile"}));
  EXPECT_EQ(names(built.views[1]), (std::vector<std::string>{"ChildTile", "Tile"}));
  EXPECT_TRUE(everything.Shows(board));

  // Each mesh is placed by its node's world transform.
  const Node& child = *scene().Find("Parent/ChildTile");
  const MeshDraw& draw = built.views[1].meshes[0];
  const Vec3 position = child.Position();
  const Quat rotation = child.Rotation();
  EXPECT_NEAR(draw.position.x, position.x, 1e-5f);
  EXPECT_NEAR(draw.position.y, position.y, 1e-5f);
  EXPECT_NEAR(draw.position.z, position.z, 1e-5f);
  EXPECT_NEAR(Dot(draw.rotation.Rotate({1, 2, 3}), rotation.Rotate({1, 2, 3})), 14.0f, 1e-4f);
  // Along each of its own axes, the mesh is as long as that axis becomes in the world: the child's scale on
  // it, times the parent's scale on wherever the child's turn points it.
  const Vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const float own[] = {0.5f, 1, 1.5f};
  const float drawn[] = {draw.scale.x, draw.scale.y, draw.scale.z};
  for (int i = 0; i < 3; ++i) {
    const Vec3 inParent = Scale(Vec3{2, 3, 4}, child.LocalRotation().Rotate(axes[i])) * own[i];
    EXPECT_NEAR(drawn[i], Length(inParent), 1e-5f) << "axis " << i;
  }
}

TEST_F(RenderSceneTest, ATurnedChildOfASquashedParentIsSquashedAlongTheAxisThatNowPointsThatWay) {
  MakeCamera("Camera", {0, 10, 0}, Quat::Euler(90, 0, 0));
  // A slot squashed to a fifth of its height, with a mark turned a quarter turn to lie flat on it.
  Node& slot = scene().CreateNode("Slot");
  slot.SetLocalScale({2, 0.2f, 2});
  MeshRenderer& mark = MakeMesh("Mark", {0, 0, 0}, &slot);
  mark.GetNode().SetLocalRotation(Quat::AxisAngle({1, 0, 0}, 90));
  mark.GetNode().SetLocalScale({0.5f, 0.5f, 1});
  const RenderFrame& drawn = Build();
  ASSERT_EQ(drawn.views.size(), 1u);
  ASSERT_EQ(drawn.views[0].meshes.size(), 1u);
  const Vec3 scale = drawn.views[0].meshes[0].scale;
  EXPECT_NEAR(scale.x, 1.0f, 1e-5f);  // along x as before
  EXPECT_NEAR(scale.y, 1.0f, 1e-5f);  // its y now lies along the slot's z, which is not squashed
  EXPECT_NEAR(scale.z, 0.2f, 1e-5f);  // its z lies along the slot's squashed y
}

TEST_F(RenderSceneTest, MaterialsBecomeDraws) {
  MakeCamera("Camera", {}, {});
  const TextureId arrow = engine.Textures().Set("tiles/arrow", std::make_shared<Bitmap>());
  MeshRenderer& tile = MakeMesh("Tile", {});
  tile.mesh = PrimitiveMesh::Cube;
  tile.material.color = {0.9f, 0.62f, 0, 1};
  tile.material.sideColor = {0.7f, 0.5f, 0, 1};
  tile.material.texture = "tiles/arrow";
  tile.material.bevel = 0.08f;
  MeshRenderer& mark = MakeMesh("Mark", {});
  mark.mesh = PrimitiveMesh::Quad;
  mark.material.color = {1, 1, 1, 0.85f};
  mark.material.texture = "no/such/texture";
  mark.material.unlit = true;
  mark.castShadows = false;
  MeshRenderer& coin = MakeMesh("Coin", {});
  coin.mesh = PrimitiveMesh::Cylinder;

  const RenderFrame& built = Build();
  EXPECT_EQ(built.textures, &engine.Textures());
  ASSERT_EQ(built.views.size(), 1u);
  ASSERT_EQ(built.views[0].meshes.size(), 3u);
  const MeshDraw& a = built.views[0].meshes[0];
  EXPECT_EQ(a.mesh, PrimitiveMesh::Cube);
  EXPECT_EQ(a.color, tile.material.color);
  EXPECT_EQ(a.sideColor, tile.material.sideColor);
  EXPECT_EQ(a.texture, arrow);
  EXPECT_EQ(a.bevel, 0.08f);
  EXPECT_TRUE(a.castShadows);
  EXPECT_FALSE(a.unlit);
  const MeshDraw& b = built.views[0].meshes[1];
  EXPECT_EQ(b.mesh, PrimitiveMesh::Quad);
  EXPECT_EQ(b.texture, kNoTexture);
  EXPECT_TRUE(b.unlit);
  EXPECT_FALSE(b.castShadows);
  EXPECT_EQ(b.color, mark.material.color);
  const MeshDraw& c = built.views[0].meshes[2];
  EXPECT_EQ(c.mesh, PrimitiveMesh::Cylinder);
  EXPECT_EQ(c.texture, kNoTexture);
  EXPECT_EQ(c.sideColor, Color::Clear());
}

TEST_F(RenderSceneTest, TheFirstActiveDirectionalLightAndRenderSettingsLightTheFrame) {
  MakeCamera("Camera", {}, {});
  // Without either: the defaults, shadows off.
  {
    const RenderFrame& built = Build();
    const Lighting defaults;
    EXPECT_EQ(built.light.direction, defaults.direction);
    EXPECT_EQ(built.light.ambientSky, defaults.ambientSky);
    EXPECT_EQ(built.light.ambientStrength, defaults.ambientStrength);
    EXPECT_FALSE(built.shadows.enabled);
  }
  Node& hiddenParent = scene().CreateNode("Hidden");
  hiddenParent.SetActive(false);
  scene().CreateNode("UnderHidden", &hiddenParent).AddComponent<Light>().color = {1, 0, 0, 1};
  scene().CreateNode("Point").AddComponent<Light>().kind = LightKind::Point;
  auto& disabled = scene().CreateNode("Disabled").AddComponent<Light>();
  disabled.SetEnabled(false);
  Node& keyNode = scene().CreateNode("Key");
  keyNode.SetRotation(Quat::Euler(50, -30, 0));
  auto& key = keyNode.AddComponent<Light>();
  key.color = {1, 0.96f, 0.9f, 1};
  key.intensity = 1.1f;
  scene().CreateNode("Second").AddComponent<Light>().intensity = 3;

  scene().CreateNode("HiddenSettings", &hiddenParent).AddComponent<RenderSettings>().ambientStrength = 0.9f;
  auto& settings = scene().CreateNode("Settings").AddComponent<RenderSettings>();
  settings.ambientSky = {1, 1, 1, 1};
  settings.ambientGround = {0.79f, 0.84f, 0.89f, 1};
  settings.ambientStrength = 0.5f;
  settings.contactShadows = true;
  settings.shadowPlaneY = 0.25f;
  settings.shadowOpacity = 0.3f;
  settings.shadowSoftness = 0.4f;
  settings.shadowFadeHeight = 1.5f;
  scene().CreateNode("LaterSettings").AddComponent<RenderSettings>().ambientStrength = 0.1f;

  const RenderFrame& built = Build();
  const Vec3 forward = keyNode.Rotation().Rotate({0, 0, 1});
  EXPECT_NEAR(built.light.direction.x, forward.x, 1e-6f);
  EXPECT_NEAR(built.light.direction.y, forward.y, 1e-6f);
  EXPECT_NEAR(built.light.direction.z, forward.z, 1e-6f);
  EXPECT_LT(built.light.direction.y, 0.0f);  // tilted down: the light falls on the board
  EXPECT_EQ(built.light.color, key.color);
  EXPECT_EQ(built.light.intensity, 1.1f);
  EXPECT_EQ(built.light.ambientSky, settings.ambientSky);
  EXPECT_EQ(built.light.ambientGround, settings.ambientGround);
  EXPECT_EQ(built.light.ambientStrength, 0.5f);
  EXPECT_TRUE(built.shadows.enabled);
  EXPECT_EQ(built.shadows.planeY, 0.25f);
  EXPECT_EQ(built.shadows.opacity, 0.3f);
  EXPECT_EQ(built.shadows.softness, 0.4f);
  EXPECT_EQ(built.shadows.fadeHeight, 1.5f);

  // Once they are gone the next frame falls back to the defaults again.
  scene().Destroy(keyNode);
  scene().Destroy(settings.GetNode());
  const RenderFrame& after = Build();
  EXPECT_EQ(after.light.intensity, 3.0f);  // the next directional light
  EXPECT_EQ(after.light.ambientStrength, 0.1f);
  EXPECT_FALSE(after.shadows.enabled);
}

// After a first frame a scene that does not change builds its frame without allocating: the frame's
// vectors, the renderer's scratch space and the labels' layouts are all reused.
TEST_F(RenderSceneTest, SteadyFramesAllocateNothing) {
  engine.SetFont(MakeTestFont());
  MakeCamera("Back", {0, 10, -5}, Quat::Euler(60, 0, 0));
  MakeCamera("Front", {0, 10, -5}, Quat::Euler(60, 0, 0)).depth = 1;
  for (int i = 0; i < 20; ++i) MakeMesh("Mesh", {static_cast<float>(i), 0, 0});
  RectTransform& button = Element("Button", {540, 960}, {400, 160});
  Image& face = button.GetNode().AddComponent<Image>();
  face.edgeColor = {0.85f, 0.34f, 0.16f, 1};
  face.edgeHeight = 6;
  button.GetNode().AddComponent<Button>();
  Element("Caption", {200, 80}, {400, 160}, &button.GetNode()).GetNode().AddComponent<Label>().text = "ABBA";
  engine.GetInput().InjectPointerDown({540, 960});  // held: the pressed look is worked out each frame
  platform.RunFrame();

  Build();
  ASSERT_EQ(frame.views.size(), 2u);
  ASSERT_EQ(frame.views[0].meshes.size(), 20u);
  ASSERT_EQ(frame.ui.size(), 2u + 4u);  // the edge, the face and four glyphs
  {
    AllocationCounter probe;  // the counter does see allocations
    auto allocated = std::make_unique<int>(1);
    EXPECT_EQ(probe.Count(), 1u);
  }
  AllocationCounter counter;
  for (int i = 0; i < 3; ++i) Build();
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(frame.ui.size(), 6u);
}

}  // namespace
}  // namespace engine::testing
