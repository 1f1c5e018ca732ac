// Contacts: kinematic bodies swept from their last step position, begins reported once per touch.
#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Task.hpp"
#include "engine/physics/Geometry.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "support/SystemsFixture.hpp"

namespace engine::testing {
namespace {

class ContactTest : public SystemsTest {
 protected:
  Node& Body(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}) {
    Node& node = Box(name, position, size);
    node.AddComponent<KinematicBody>();
    node.AddComponent<ContactLog>(&journal);
    return node;
  }
  Node& Coin(const std::string& name, Vec3 position, float radius = 0.2f) {
    Node& node = Sphere(name, position, radius);
    node.AddComponent<ContactLog>(&journal);
    return node;
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }
  // Moves the body in equal steps from `from` to `to`, one frame per step (the first frame at `from`).
  void Slide(Node& body, Vec3 from, Vec3 to, int steps) {
    body.GetComponent<KinematicBody>()->Teleport(from);
    platform.RunFrame();
    for (int i = 1; i <= steps; ++i) {
      body.GetComponent<KinematicBody>()->SetPosition(Lerp(from, to, static_cast<float>(i) / steps));
      platform.RunFrame();
    }
  }
};

// A tile sliding past a coin: in one leap far longer than the coin, in a few jumps, or slowly.
TEST_F(ContactTest, SlidingBodyBeginsContactOnceHoweverFastItMoves) {
  struct Case {
    const char* name;
    int steps;
    float sideOffset;  // how far beside the coin's centre the tile passes
    bool touches;
  };
  const Case cases[] = {
      {"one leap", 1, 0, true},
      {"three jumps", 3, 0, true},
      {"slow", 200, 0, true},
      {"one leap, grazing", 1, 0.65f, true},
      {"one leap, beside", 1, 0.75f, false},
      {"slow, beside", 200, 0.75f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Node& coin = Coin("Coin", {0, 0, 0});
    Node& tile = Body("Tile", {-20, 0, c.sideOffset});
    Slide(tile, {-20, 0, c.sideOffset}, {20, 0, c.sideOffset}, c.steps);
    EXPECT_EQ(Count("Coin>Tile"), c.touches ? 1 : 0);
    EXPECT_EQ(Count("Tile>Coin"), c.touches ? 1 : 0);
    EXPECT_EQ(journal.size(), c.touches ? 2u : 0u);
    scene().Destroy(coin);
    scene().Destroy(tile);
  }
}

TEST_F(ContactTest, TouchingAgainAfterSeparatingBeginsAgain) {
  Coin("Coin", {0, 0, 0});
  Node& tile = Body("Tile", {-3, 0, 0});
  Slide(tile, {-3, 0, 0}, {0, 0, 0}, 3);  // ends resting on the coin
  platform.RunFrames(5);
  EXPECT_EQ(Count("Coin>Tile"), 1);
  EXPECT_TRUE(engine.Physics().AreTouching(tile, *scene().Find("Coin")));
  Slide(tile, {0, 0, 0}, {3, 0, 0}, 3);
  EXPECT_FALSE(engine.Physics().AreTouching(tile, *scene().Find("Coin")));
  EXPECT_EQ(Count("Coin>Tile"), 1);
  Slide(tile, {3, 0, 0}, {0, 0, 0}, 3);
  EXPECT_EQ(Count("Coin>Tile"), 2);
  EXPECT_EQ(Count("Tile>Coin"), 2);
}

TEST_F(ContactTest, DeactivatingAndReactivatingBeginsAgain) {
  Node& coin = Coin("Coin", {0, 0, 0});
  Body("Tile", {0, 0, 0});
  platform.RunFrames(2);
  EXPECT_EQ(Count("Coin>Tile"), 1);
  coin.SetActive(false);
  platform.RunFrame();
  coin.SetActive(true);
  platform.RunFrame();
  EXPECT_EQ(Count("Coin>Tile"), 2);
}

TEST_F(ContactTest, StaticCollidersNeverTouchEachOther) {
  Coin("Coin", {0, 0, 0});
  Node& slot = Box("Slot", {0, 0, 0});
  slot.AddComponent<ContactLog>(&journal);
  platform.RunFrames(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(engine.Physics().TouchingPairCount(), 0u);
}

TEST_F(ContactTest, FacesThatOnlyMeetDoNotTouch) {
  Box("Slot", {0, 0, 0}).AddComponent<ContactLog>(&journal);
  Body("Tile", {0, 1, 0});  // standing on the slot
  platform.RunFrames(2);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ContactTest, TwoBodiesCrossingEachOtherTouch) {
  Node& a = Body("A", {-10, 0, 0}, {0.2f, 0.2f, 0.2f});
  Node& b = Body("B", {10, 0, 0}, {0.2f, 0.2f, 0.2f});
  platform.RunFrame();
  a.GetComponent<KinematicBody>()->SetPosition({10, 0, 0});  // they swap places in one step
  b.GetComponent<KinematicBody>()->SetPosition({-10, 0, 0});
  platform.RunFrame();
  EXPECT_EQ(Count("A>B"), 1);
  EXPECT_EQ(Count("B>A"), 1);

  // Moving side by side in step touches nothing.
  journal.clear();
  Node& c = Body("C", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
  Node& d = Body("D", {0, 5, 1}, {0.2f, 0.2f, 0.2f});
  platform.RunFrame();
  c.GetComponent<KinematicBody>()->SetPosition({20, 5, 0});
  d.GetComponent<KinematicBody>()->SetPosition({20, 5, 1});
  platform.RunFrame();
  EXPECT_TRUE(journal.empty());
}

TEST_F(ContactTest, TeleportAndFirstStepAreNotSwept) {
  Coin("Coin", {0, 0, 0});
  Node& tile = Body("Tile", {-5, 0, 0});
  tile.SetPosition({5, 0, 0});  // moved before its first step: it starts here
  platform.RunFrame();
  tile.GetComponent<KinematicBody>()->Teleport({-5, 0, 0});
  platform.RunFrame();
  EXPECT_TRUE(journal.empty());

  // A body that was disabled while it moved is not swept from where it was disabled either.
  auto* body = tile.GetComponent<KinematicBody>();
  body->SetEnabled(false);
  tile.SetPosition({5, 0, 0});
  platform.RunFrame();
  body->SetEnabled(true);
  platform.RunFrame();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(body->PreviousPosition(), (Vec3{5, 0, 0}));
}

TEST_F(ContactTest, ChildCollidersMoveWithTheirBodyAndReportToIt) {
  Coin("Coin", {0, 0, 0});
  Node& tile = scene().CreateNode("Tile");
  tile.SetPosition({-10, 0, 0});
  tile.AddComponent<KinematicBody>();
  tile.AddComponent<ContactLog>(&journal);
  Node& shape = scene().CreateNode("Shape", &tile);
  shape.AddComponent<BoxCollider>();
  shape.AddComponent<ContactLog>(&journal);
  Node& second = scene().CreateNode("Second", &tile);
  second.AddComponent<SphereCollider>();
  Slide(tile, {-10, 0, 0}, {10, 0, 0}, 1);
  EXPECT_EQ(Count("Tile>Coin"), 1);  // once for the object, though both of its shapes crossed the coin
  EXPECT_EQ(Count("Coin>Tile"), 1);
  EXPECT_EQ(Count("Shape>Coin"), 0);
}

TEST_F(ContactTest, RotatedBoxesUseTheirOwnAxes) {
  // A 2 x 2 square turned 45 degrees about y: its world-aligned bounds reach 1.41 along x and z, its faces
  // lie 1 from the centre along the diagonals.
  Node& tile = Body("Tile", {0, 0, 0}, {2, 1, 2});
  tile.SetRotation(Quat::Euler(0, 45, 0));
  Coin("Corner", {1.2f, 0, 1.2f}, 0.2f);  // inside the bounds, 0.70 beyond the face
  Coin("Inside", {0.6f, 0, 0.6f}, 0.2f);
  // A long thin beam along (1, 0, -1) and two rods inside its bounds: one on its line, one across it.
  Node& beam = Body("Beam", {0, 3, 0}, {4, 0.2f, 0.2f});
  beam.SetRotation(Quat::Euler(0, 45, 0));
  for (auto [name, z] : {std::pair{"OnLine", -1.2f}, std::pair{"Across", 1.2f}}) {
    Box(name, {1.2f, 3, z}, {0.2f, 0.2f, 0.2f}).AddComponent<ContactLog>(&journal);
  }
  platform.RunFrames(2);
  EXPECT_EQ(Count("Corner>Tile"), 0);
  EXPECT_EQ(Count("Inside>Tile"), 1);
  EXPECT_EQ(Count("OnLine>Beam"), 1);
  EXPECT_EQ(Count("Across>Beam"), 0);
}

TEST_F(ContactTest, DestroyingTheOtherNodeInAHandlerIsSafe) {
  Node& tile = Body("Tile", {-10, 0, 0});
  // Both coins lie on the tile's path; the first coin to hear the contact destroys the tile at once.
  for (const char* name : {"CoinA", "CoinB"}) {
    Node& coin = Coin(name, {static_cast<float>(name[4] - 'A') * 2.0f, 0, 0});
    coin.GetComponent<ContactLog>()->then = [this](Node& other) { scene().Destroy(other); };
  }
  Slide(tile, {-10, 0, 0}, {10, 0, 0}, 1);
  EXPECT_EQ(Count("CoinA>Tile") + Count("CoinB>Tile"), 1);
  EXPECT_EQ(scene().Find("Tile"), nullptr);
  platform.RunFrames(2);
  EXPECT_EQ(engine.Physics().TouchingPairCount(), 0u);
}

TEST_F(ContactTest, DestroyingItselfInAHandlerIsSafe) {
  Node& tile = Body("Tile", {-10, 0, 0});
  Coin("Coin", {0, 0, 0}).GetComponent<ContactLog>()->then = [this](Node&) { scene().Destroy(*scene().Find("Coin")); };
  Coin("Other", {3, 0, 0});
  Slide(tile, {-10, 0, 0}, {10, 0, 0}, 1);
  EXPECT_EQ(Count("Other>Tile"), 1);  // the rest of the step went on
  EXPECT_EQ(Count("Tile>Other"), 1);
  EXPECT_EQ(scene().Find("Coin"), nullptr);
}

TEST_F(ContactTest, HandlerErrorIsLoggedAndTheStepGoesOn) {
  LogCapture log;
  Node& tile = Body("Tile", {0, 0, 0});
  tile.GetComponent<ContactLog>()->then = [](Node&) { throw std::invalid_argument("contact went wrong"); };
  Coin("Coin", {0, 0, 0});
  platform.RunFrame();
  EXPECT_EQ(log.Count(LogLevel::Error, "contact went wrong"), 1);
  EXPECT_EQ(Count("Coin>Tile"), 1);
}

TEST_F(ContactTest, DisabledReceiversDoNotHear) {
  Node& coin = Coin("Coin", {0, 0, 0});
  coin.GetComponent<ContactLog>()->SetEnabled(false);
  Body("Tile", {0, 0, 0});
  platform.RunFrame();
  EXPECT_EQ(Count("Coin>Tile"), 0);
  EXPECT_EQ(Count("Tile>Coin"), 1);
}

// A slide driven the way the game drives it: a frame task that sets the body's position and waits to the
// end of the frame, so each contact step sees one frame's motion.
class Slider : public ComponentOf<Slider> {
 public:
  Vec3 target;
  float seconds = 0.1f;

 protected:
  void OnStart() override { StartTask(SlideTo()); }

 private:
  Task SlideTo() {
    auto* body = GetComponent<KinematicBody>();
    const Vec3 start = body->Position();
    float elapsed = 0;
    while (elapsed <= seconds) {
      elapsed += GetEngine().GetTime().DeltaTime();
      body->SetPosition(Lerp(start, target, std::min(elapsed / seconds, 1.0f)));
      co_await EndOfFrame();
    }
  }
};

TEST_F(ContactTest, TaskDrivenSlideCollectsACoinItJumpsOver) {
  Coin("Coin", {0, 0, 0}, 0.1f);
  Node& tile = Body("Tile", {-6, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto& slider = tile.AddComponent<Slider>();
  slider.target = {6, 0, 0};
  platform.RunFrames(10);  // 4 units per frame at 30 frames a second
  EXPECT_EQ(tile.Position(), (Vec3{6, 0, 0}));
  EXPECT_EQ(Count("Coin>Tile"), 1);
}

TEST_F(ContactTest, ClonedTemplatesTakePartAndSceneLoadsDropThem) {
  Node prototype("Tile");
  prototype.AddComponent<BoxCollider>();
  prototype.AddComponent<KinematicBody>();
  prototype.AddComponent<ContactLog>(&journal);
  EXPECT_EQ(engine.Physics().ColliderCount(), 0u);  // templates take no part
  Coin("Coin", {0, 0, 0});
  Node& tile = scene().Instantiate(prototype, {-5, 0, 0});
  EXPECT_EQ(engine.Physics().ColliderCount(), 2u);
  Slide(tile, {-5, 0, 0}, {5, 0, 0}, 1);
  EXPECT_EQ(Count("Tile>Coin"), 1);

  Node& kept = Coin("Kept", {50, 0, 0});
  scene().KeepAcrossLoads(kept);
  engine.Scenes().LoadScene("Systems");
  EXPECT_EQ(engine.Physics().ColliderCount(), 1u);
  platform.RunFrame();
  EXPECT_EQ(engine.Physics().TouchingPairCount(), 0u);
}

TEST(GeometryTest, SweptOverlapMatchesTheMotion) {
  WorldShape sphere{WorldShape::Kind::Sphere, {0, 0, 0}, {}, {}, 0.1f};
  WorldShape box{WorldShape::Kind::Box, {0, 0, 0}, {}, {0.5f, 0.5f, 0.5f}, 0};
  struct Case {
    const char* name;
    WorldShape moving;
    Vec3 end;
    Vec3 motion;
    const WorldShape& still;
    bool touches;
  };
  const Case cases[] = {
      {"box through sphere", box, {50, 0, 0}, {100, 0, 0}, sphere, true},
      {"box stops short", box, {-0.7f, 0, 0}, {100, 0, 0}, sphere, false},
      {"box starts past", box, {100.7f, 0, 0}, {100, 0, 0}, sphere, false},
      {"box passes above", box, {50, 0.65f, 0}, {100, 0, 0}, sphere, false},
      {"sphere through box, diagonal", sphere, {30, 30, 0.2f}, {60, 60, 0}, box, true},
      {"sphere past the box corner", sphere, {30, 31.5f, 0}, {60, 60, 0}, box, false},
      {"sphere through sphere", sphere, {0, 0, 500}, {0, 0, 1000}, sphere, true},
      {"sphere beside sphere", sphere, {0, 0.25f, 500}, {0, 0, 1000}, sphere, false},
      {"box through box", box, {0, 0.9f, 1000}, {0, 0, 2000}, box, true},
      {"box beside box", box, {0, 1.1f, 1000}, {0, 0, 2000}, box, false},
  };
  for (const auto& c : cases) {
    WorldShape moving = c.moving;
    moving.center = c.end;
    EXPECT_EQ(geometry::SweptOverlap(moving, c.motion, c.still), c.touches) << c.name;
  }
}

}  // namespace
}  // namespace engine::testing
