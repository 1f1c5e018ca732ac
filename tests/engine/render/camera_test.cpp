// Camera projection settings, screen/world conversions and render layers by name.
#include <cmath>
#include <stdexcept>

#include "engine/render/Layers.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "support/SystemsFixture.hpp"

namespace engine::testing {
namespace {

// Switches one camera back and forth between projections. The orthographic size and the field of
// view are separate settings, so changing the projection must leave both values alone: 7.5 and 35
// are still there after the switch back to perspective.
TEST_F(SystemsTest, ProjectionSettingsRoundTrip) {
  Camera& camera = scene().CreateNode("Camera").AddComponent<Camera>();
  EXPECT_FALSE(camera.Orthographic());
  camera.SetOrthographic(true);
  EXPECT_TRUE(camera.Orthographic());
  EXPECT_EQ(camera.projection, Projection::Orthographic);
  camera.orthographicSize = 7.5f;
  camera.fieldOfView = 35.0f;
  camera.SetOrthographic(false);
  EXPECT_EQ(camera.projection, Projection::Perspective);
  EXPECT_EQ(camera.fieldOfView, 35.0f);
  EXPECT_EQ(camera.orthographicSize, 7.5f);

  // A clone keeps the authored settings.
  Node prototype("Template");
  // The prototype is a free-standing node, not one of the scene's; Instantiate makes the scene's
  // copy. Each value is set on the component before cloning, so a field left out of the copy shows
  // up as a mismatch below.
  auto& authored = prototype.AddComponent<Camera>();
  authored.SetOrthographic(true);
  authored.orthographicSize = 3;
  authored.nearClipPlane = 0.5f;
  authored.farClipPlane = 50;
  const Camera& cloned = *scene().Instantiate(prototype).GetComponent<Camera>();
  EXPECT_TRUE(cloned.Orthographic());
  EXPECT_EQ(cloned.orthographicSize, 3.0f);
  EXPECT_EQ(cloned.nearClipPlane, 0.5f);
  EXPECT_EQ(cloned.farClipPlane, 50.0f);
}

// Hand-worked points: a camera at the origin looking along +z on a square 1000 x 1000 screen.
TEST_F(SystemsTest, WorldToScreenPointKnownValues) {
  // A square screen makes the aspect ratio 1, so x and y scale alike and the expected pixels can
  // be worked out by hand. For {-2, -1, 4} at 90 degrees, x is -2/4 of the half width, 500 - 250 =
  // 250, and y is 1/4 of the half height below the centre, 500 + 125 = 625.
  platform.SetScreenSize({1000, 1000});
  Camera& camera = scene().CreateNode("Camera").AddComponent<Camera>();
  struct Case {
    Projection projection;
    Vec3 world;
    Vec3 screen;
  };
  const Case cases[] = {
      // fov 90: the view's edges are at 45 degrees
      {Projection::Perspective, {0, 0, 5}, {500, 500, 5}},
      {Projection::Perspective, {1, 0, 1}, {1000, 500, 1}},
      {Projection::Perspective, {0, 1, 1}, {500, 0, 1}},  // up is the top of the screen
      {Projection::Perspective, {-2, -1, 4}, {250, 625, 4}},
      // orthographic size 2: the view is 4 x 4 world units
      {Projection::Orthographic, {2, 0, 9}, {1000, 500, 9}},
      {Projection::Orthographic, {-1, 1, 3}, {250, 250, 3}},
  };
  // Both view sizes are set once, before the loop; a case then only switches the projection, which
  // picks the one that applies.
  camera.fieldOfView = 90;
  camera.orthographicSize = 2;
  for (const auto& c : cases) {
    camera.projection = c.projection;
    const Vec3 s = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
    // The z of a screen point is the depth in world units along the camera's forward axis, not a
    // normalised depth, so it equals the world z for this unturned camera.
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
  }
  // Depth keeps its sign, so callers can tell a point behind the camera by z below zero.
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -1}).z, 0.0f);  // behind
}

// ScreenPointToRay and WorldToScreenPoint are inverse of each other, for a turned, moved camera.
TEST_F(SystemsTest, ScreenRaysMapBackToTheirScreenPoints) {
  Node& node = scene().CreateNode("Camera");
  node.SetPosition({3, 12, -4});
  // Pitch and yaw together with an offset position make a mistake in the order of rotation and
  // translation visible, which a camera at the origin would hide.
  node.SetRotation(Quat::Euler(60, 20, 0));
  Camera& camera = node.AddComponent<Camera>();
  for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
    camera.projection = projection;
    for (Vec2 p : {Vec2{540, 960}, Vec2{0, 0}, Vec2{1079, 1919}, Vec2{200, 1500}}) {
      const Ray ray = camera.ScreenPointToRay(p);
      EXPECT_NEAR(Length(ray.direction), 1.0f, 1e-5f);
      const Vec3 forward = node.Rotation().Rotate({0, 0, 1});
      // Depth is measured along forward, not along the ray, so this holds for corner pixels as
      // well as for the centre one.
      EXPECT_NEAR(Dot(ray.origin - node.Position(), forward), camera.nearClipPlane, 1e-4f);  // on the near plane
      // Every point of a ray must project to the pixel it came from; distance 0 is the origin on
      // the near plane itself.
      for (float distance : {0.0f, 5.0f, 30.0f}) {
        const Vec3 back = camera.WorldToScreenPoint(ray.GetPoint(distance));
        EXPECT_NEAR(back.x, p.x, 0.05f);
        EXPECT_NEAR(back.y, p.y, 0.05f);
      }
    }
  }
  // Orthographic rays are parallel; perspective ones spread.
  camera.projection = Projection::Orthographic;
  EXPECT_NEAR(Dot(camera.ScreenPointToRay({0, 0}).direction, camera.ScreenPointToRay({1079, 1919}).direction), 1.0f,
              1e-6f);
  camera.projection = Projection::Perspective;
  EXPECT_LT(Dot(camera.ScreenPointToRay({0, 0}).direction, camera.ScreenPointToRay({1079, 1919}).direction), 0.9f);
}

TEST_F(SystemsTest, FieldOfViewAndOrthographicSizeScaleTheView) {
  Camera& camera = scene().CreateNode("Camera").AddComponent<Camera>();
  const Vec3 point{1, 1, 10};
  camera.fieldOfView = 30;
  const float narrow = camera.WorldToScreenPoint(point).y;
  camera.fieldOfView = 60;
  const float wide = camera.WorldToScreenPoint(point).y;
  // Screen y grows downwards, so further above the centre means a smaller y. At depth 10 and
  // height 1, 30 degrees gives about 602 and 60 degrees about 794, with the centre at 960.
  EXPECT_LT(narrow, wide);  // a narrower view shows the point further from the centre (nearer the top)
  camera.SetOrthographic(true);
  camera.orthographicSize = 2;
  const float small = camera.WorldToScreenPoint(point).y;
  camera.orthographicSize = 4;
  // Doubling the size halves the offset from the centre row, 960: size 2 puts height 1 at 480,
  // which is 480 above the centre, and size 4 puts it at 720, 240 above.
  EXPECT_NEAR(camera.WorldToScreenPoint(point).y - 960, (small - 960) / 2, 1e-2f);
}

TEST_F(SystemsTest, MainCameraPrefersTheMarkedActiveOne) {
  EXPECT_EQ(Camera::Main(scene()), nullptr);
  Camera& first = scene().CreateNode("First").AddComponent<Camera>();
  Camera& marked = scene().CreateNode("Marked").AddComponent<Camera>();
  // With no camera marked, an unmarked active one is still returned rather than null.
  EXPECT_EQ(Camera::Main(scene()), &first);
  marked.isMain = true;
  EXPECT_EQ(Camera::Main(scene()), &marked);
  // Being marked does not help an inactive node's camera: the choice falls back to the unmarked
  // one. Disabling that component too leaves no candidate, hence null.
  marked.GetNode().SetActive(false);
  EXPECT_EQ(Camera::Main(scene()), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(scene()), nullptr);
}

TEST(LayerRegistryTest, NamesAndMasks) {
  LayerRegistry layers;
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.NameToLayer("UI"), 5);
  EXPECT_EQ(layers.NameToLayer("CharacterSelectionUI"), -1);
  const int custom = layers.Define("CharacterSelectionUI");
  EXPECT_GE(custom, 8);
  // Defining a known name again returns its index and takes no new layer; the count of free layers
  // below relies on it.
  EXPECT_EQ(layers.Define("CharacterSelectionUI"), custom);
  EXPECT_EQ(layers.NameToLayer("CharacterSelectionUI"), custom);
  EXPECT_EQ(layers.LayerToName(custom), "CharacterSelectionUI");
  EXPECT_EQ(layers.LayerToName(40), "");
  // A name that is not defined adds no bit to the mask. Were the custom layer 8, the result would
  // be 1 + 256 = 257.
  EXPECT_EQ(layers.GetMask({"Default", "CharacterSelectionUI", "Nope"}), 1u | (1u << custom));
  EXPECT_THROW(layers.Define(""), std::invalid_argument);

  // 27 free layers (32 less the five built-in ones), then none.
  for (int i = 1; i < 27; ++i) layers.Define("Extra" + std::to_string(i));
  EXPECT_THROW(layers.Define("OneTooMany"), std::out_of_range);
  // Layers 8 to 31 are 24 places: the custom name takes one and Extra1 to Extra23 the rest, so
  // Extra24 is the first to get a low index.
  EXPECT_EQ(layers.NameToLayer("Extra24"), 3);  // after 8..31 ran out the low free ones are used
  EXPECT_EQ(layers.NameToLayer("Extra26"), 7);
}

TEST_F(SystemsTest, CullingMaskByLayerNames) {
  // The name must be defined before the mask is set from it, since an unknown name has no layer to
  // show.
  const int characters = engine.Layers().Define("CharacterSelectionUI");
  Camera& camera = scene().CreateNode("Camera").AddComponent<Camera>();
  EXPECT_TRUE(camera.Shows(characters));
  // Setting the mask replaces the old one, so the default layer is no longer shown.
  camera.SetCullingMask({"CharacterSelectionUI"});
  EXPECT_TRUE(camera.Shows(characters));
  EXPECT_FALSE(camera.Shows(LayerRegistry::kDefault));
}

TEST(MeshRendererTest, CloneKeepsMeshAndMaterial) {
  Node prototype("Tile");
  auto& renderer = prototype.AddComponent<MeshRenderer>();
  renderer.mesh = PrimitiveMesh::Cylinder;
  renderer.material.color = {0.2f, 0.4f, 0.6f, 1};
  renderer.material.texture = "tiles/red";
  auto copy = prototype.CloneTree();
  const auto* cloned = copy->GetComponent<MeshRenderer>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->mesh, PrimitiveMesh::Cylinder);
  EXPECT_EQ(cloned->material.color, (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(cloned->material.texture, "tiles/red");
}

}  // namespace
}  // namespace engine::testing
