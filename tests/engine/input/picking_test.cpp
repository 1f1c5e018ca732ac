// Taps on scene objects: the ray from the camera through the pointer picks the nearest collider.
#include <optional>

#include "engine/input/Input.hpp"
#include "engine/input/ScenePicker.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "support/SystemsFixture.hpp"

namespace engine::testing {
namespace {

class PickingTest : public SystemsTest, public ::testing::WithParamInterface<Projection> {};

// A tall box with a receiver above a wide one with a receiver, both under the same screen point, and a
// sphere off to the side: only the nearest along the ray hears the tap.
TEST_P(PickingTest, NearestColliderAlongTheRayTakesTheTap) {
  TopDownCamera(GetParam());
  Node& low = Box("Low", {2, 0, -1}, {3, 1, 3});
  Node& high = Box("High", {2, 3, -1});
  Node& ball = Sphere("Ball", {-3, 1, 2}, 0.5f);
  auto& lowTaps = low.AddComponent<TapCounter>();
  auto& highTaps = high.AddComponent<TapCounter>();
  auto& ballTaps = ball.AddComponent<TapCounter>();

  ASSERT_TRUE(platform.TapWorldPoint({2, 0, -1}));
  platform.RunFrame();
  EXPECT_EQ(highTaps.taps, 1);
  EXPECT_EQ(lowTaps.taps, 0);

  // Beside the high box the low one is the nearest.
  ASSERT_TRUE(platform.TapWorldPoint({3.2f, 0, -2.2f}));
  platform.RunFrame();
  EXPECT_EQ(lowTaps.taps, 1);
  EXPECT_EQ(highTaps.taps, 1);

  ASSERT_TRUE(platform.TapNode(ball));
  platform.RunFrame();
  EXPECT_EQ(ballTaps.taps, 1);
  EXPECT_EQ(lowTaps.taps + highTaps.taps, 2);
}

TEST_P(PickingTest, PickReportsTheHitPointAndDistance) {
  Camera& camera = TopDownCamera(GetParam());
  Box("Target", {1, 0, 1}, {2, 2, 2});
  const Vec3 screen = camera.WorldToScreenPoint({1.5f, 1, 0.5f});
  auto hit = PickSceneObject(scene(), engine.Physics(), {screen.x, screen.y});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->node->Name(), "Target");
  EXPECT_NEAR(hit->point.x, 1.5f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);  // the top face
  EXPECT_NEAR(hit->point.z, 0.5f, 1e-3f);
  const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
  EXPECT_NEAR(hit->distance, Distance(ray.origin, hit->point), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Projections, PickingTest, ::testing::Values(Projection::Perspective, Projection::Orthographic),
                         [](const auto& info) {
                           return info.param == Projection::Perspective ? "Perspective" : "Orthographic";
                         });

TEST_F(SystemsTest, NearerColliderWithoutReceiverSwallowsTheTap) {
  TopDownCamera(Projection::Perspective);
  Box("Cover", {0, 3, 0});
  auto& behind = Box("Behind", {0, 0, 0}).AddComponent<TapCounter>();
  ASSERT_TRUE(platform.TapWorldPoint({0, 0, 0}));
  platform.RunFrame();
  EXPECT_EQ(behind.taps, 0);

  // With the cover gone the same tap reaches the box behind it.
  scene().Destroy(*scene().Find("Cover"));
  ASSERT_TRUE(platform.TapWorldPoint({0, 0, 0}));
  platform.RunFrame();
  EXPECT_EQ(behind.taps, 1);
}

TEST_F(SystemsTest, TapOutsideEveryColliderDoesNothing) {
  Camera& camera = TopDownCamera(Projection::Orthographic);
  auto& taps = Box("Target", {0, 0, 0}).AddComponent<TapCounter>();
  const Vec3 beside = camera.WorldToScreenPoint({0.6f, 0.5f, 0});  // just off its +x face
  platform.Tap({beside.x, beside.y});
  platform.RunFrame();
  EXPECT_EQ(taps.taps, 0);
  EXPECT_FALSE(PickSceneObject(scene(), engine.Physics(), {beside.x, beside.y}).has_value());
}

// Colliders that should not take taps: hidden from the camera, on "Ignore Raycast", disabled, inactive, or
// behind the camera. Each case lets the tap fall through to a receiver on the ground.
TEST_F(SystemsTest, CollidersTheCameraCannotSeeDoNotTakeTaps) {
  struct Case {
    const char* name;
    std::function<void(Node& cover, Camera& camera)> hide;
  };
  const int boardLayer = engine.Layers().Define("Board");
  const int hiddenLayer = engine.Layers().Define("Hidden");
  const Case cases[] = {
      {"culled layer", [&](Node& cover, Camera&) { cover.SetLayer(hiddenLayer); }},
      {"ignore raycast", [](Node& cover, Camera&) { cover.SetLayer(LayerRegistry::kIgnoreRaycast); }},
      {"disabled collider", [](Node& cover, Camera&) { cover.GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"inactive node", [](Node& cover, Camera&) { cover.SetActive(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Camera& camera = TopDownCamera(Projection::Perspective);
    camera.SetCullingMask({"Default", "Board", "Ignore Raycast"});
    Node& cover = Box("Cover", {0, 3, 0});
    Node& ground = Box("Ground", {0, 0, 0}, {10, 1, 10});
    ground.SetLayer(boardLayer);
    auto& taps = ground.AddComponent<TapCounter>();
    c.hide(cover, camera);
    ASSERT_TRUE(platform.TapWorldPoint({0, 0, 0}));
    platform.RunFrame();
    EXPECT_EQ(taps.taps, 1);
    scene().Destroy(cover);
    scene().Destroy(ground);
    scene().Destroy(camera.GetNode());
  }
}

TEST_F(SystemsTest, CollidersBeyondTheFarPlaneDoNotTakeTaps) {
  Camera& camera = TopDownCamera(Projection::Perspective);
  auto& taps = Box("Ground", {0, 0, 0}, {10, 1, 10}).AddComponent<TapCounter>();
  camera.farClipPlane = 19.0f;  // the ground's top is 19.5 away
  ASSERT_TRUE(platform.TapWorldPoint({0, 0, 0}));
  platform.RunFrame();
  EXPECT_EQ(taps.taps, 0);
  camera.farClipPlane = 20.0f;
  ASSERT_TRUE(platform.TapWorldPoint({0, 0, 0}));
  platform.RunFrame();
  EXPECT_EQ(taps.taps, 1);
}

TEST_F(SystemsTest, OnlyEnabledReceiversOfTheHitNodeHearTheTap) {
  TopDownCamera(Projection::Perspective);
  Node& target = Box("Target", {0, 0, 0});
  auto& first = target.AddComponent<TapCounter>();
  auto& second = target.AddComponent<TapCounter>();
  second.SetEnabled(false);
  Node& child = scene().CreateNode("Child", &target);
  auto& childTaps = child.AddComponent<TapCounter>();
  ASSERT_TRUE(platform.TapNode(target));
  platform.RunFrame();
  EXPECT_EQ(first.taps, 1);
  EXPECT_EQ(second.taps, 0);
  EXPECT_EQ(childTaps.taps, 0);  // the child has no collider of its own
}

TEST_F(SystemsTest, CameraWithHigherDepthPicksFirst) {
  Camera& low = TopDownCamera(Projection::Perspective);
  Camera& high = TopDownCamera(Projection::Perspective);
  high.GetNode().SetPosition({100, 20, 0});  // sees another part of the world
  high.depth = 1;
  high.isMain = false;
  auto& under = Box("UnderLow", {0, 0, 0}).AddComponent<TapCounter>();
  auto& far = Box("UnderHigh", {100, 0, 0}).AddComponent<TapCounter>();
  const Vec3 centre = low.WorldToScreenPoint({0, 0, 0});
  platform.Tap({centre.x, centre.y});
  platform.RunFrame();
  EXPECT_EQ(far.taps, 1);
  EXPECT_EQ(under.taps, 0);

  // Where the high camera sees nothing, the lower one answers.
  far.GetNode().SetActive(false);
  platform.Tap({centre.x, centre.y});
  platform.RunFrame();
  EXPECT_EQ(under.taps, 1);
}

TEST_F(SystemsTest, HeadlessTapReachesTheReceiverOnTheNextFrame) {
  TopDownCamera(Projection::Perspective);
  Node& target = Box("Target", {0, 0, 0});
  auto& taps = target.AddComponent<TapCounter>();
  ASSERT_TRUE(platform.TapNode(target));
  EXPECT_EQ(taps.taps, 0);
  EXPECT_EQ(engine.GetInput().QueuedEventCount(), 2u);
  platform.RunFrame();
  EXPECT_EQ(taps.taps, 1);
  platform.RunFrames(3);
  EXPECT_EQ(taps.taps, 1);  // one tap, one call
}

TEST_F(SystemsTest, WorldPointsOffScreenOrBehindTheCameraCannotBeTapped) {
  TopDownCamera(Projection::Perspective);
  EXPECT_FALSE(platform.WorldToScreen({0, 30, 0}).has_value());   // above the camera, behind it
  EXPECT_FALSE(platform.WorldToScreen({500, 0, 0}).has_value());  // far off to the side
  EXPECT_TRUE(platform.WorldToScreen({0, 0, 0}).has_value());
  EXPECT_FALSE(platform.TapWorldPoint({500, 0, 0}));
  EXPECT_EQ(engine.GetInput().QueuedEventCount(), 0u);
}

TEST_F(SystemsTest, TapWithoutCameraIsHarmless) {
  auto& taps = Box("Target", {0, 0, 0}).AddComponent<TapCounter>();
  EXPECT_FALSE(platform.TapWorldPoint({0, 0, 0}));
  platform.Tap({540, 960});
  platform.RunFrame();
  EXPECT_EQ(taps.taps, 0);
}

}  // namespace
}  // namespace engine::testing
