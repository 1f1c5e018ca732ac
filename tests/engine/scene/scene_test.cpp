/*
 * Checks scene loading, template cloning and transform composition through the engine fixture,
 * then Random and Time on their own. The loading tests rely on a registered scene function being
 * run again for each load, and on a load being immediate outside a frame but held back until the
 * end of one that is running.
 */
#include <gmock/gmock.h>

#include "support/EngineFixture.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(EngineTest, ReloadDestroysTheSceneButKeepsPersistentNodes) {
  int builds = 0;
  LoadScene(
      [&](Scene& s) {
        // Captured by reference, the count goes up on each build, so "level1" and "level2" tell
        // the old component from its replacement.
        ++builds;
        s.CreateNode("level").AddComponent<Recorder>(&journal, "level" + std::to_string(builds));
      },
      "Game");
  Node& kept = scene().CreateNode("kept");
  kept.AddComponent<Recorder>(&journal, "kept");
  scene().KeepAcrossLoads(kept);
  platform.RunFrame();
  journal.clear();

  engine.Scenes().LoadScene("Game");  // outside a frame: at once
  // No "kept" entry appears: a persistent node is neither disabled nor created again by the load.
  EXPECT_THAT(journal, ElementsAre("level1:Disable", "level1:Destroy", "level2:Create", "level2:Enable"));
  EXPECT_EQ("Game", engine.Scenes().ActiveSceneName());
  EXPECT_NE(nullptr, scene().Find("kept"));
  journal.clear();
  platform.RunFrame();
  // The kept component had its Start before the reload and gets no second one; it also updates
  // ahead of the newly built level.
  EXPECT_THAT(journal, ElementsAre("level2:Start", "kept:Update", "level2:Update"));
}

TEST_F(EngineTest, LoadAskedDuringAFrameHappensAtItsEndAndByIndex) {
  int builds = 0;
  LoadScene(
      [&](Scene& s) {
        ++builds;
        s.CreateNode("root");
      },
      "First");
  // Register returns the scene's index. "First" already holds 0, so this is 1, as checked below.
  int second = engine.Scenes().Register("Second", [](Scene& s) { s.CreateNode("other"); });
  class Loader : public ComponentOf<Loader> {
   public:
    int index = 0;
    bool asked = false;
    void OnUpdate() override {
      if (!asked) GetEngine().Scenes().LoadScene(index);
      asked = true;
      // The request made just above has not taken effect yet: the old scene, with this component
      // in it, stays active until the frame ends.
      EXPECT_EQ("First", GetEngine().Scenes().ActiveSceneName());
    }
  };
  scene().Find("root")->AddComponent<Loader>().index = second;
  platform.RunFrame();
  EXPECT_EQ("Second", engine.Scenes().ActiveSceneName());
  EXPECT_EQ(1, engine.Scenes().ActiveSceneBuildIndex());
  EXPECT_EQ(nullptr, scene().Find("root"));
  EXPECT_NE(nullptr, scene().Find("other"));

  // The capture must exist before the call. An unknown name logs one line and leaves the current
  // scene in place.
  LogCapture capture;
  engine.Scenes().LoadScene("Nowhere");
  EXPECT_EQ(1u, capture.Lines().size());
  EXPECT_EQ("Second", engine.Scenes().ActiveSceneName());
}

TEST_F(EngineTest, TemplatesCloneWithComponentsAndTransformsAndRunTheirCallIns) {
  LoadScene([](Scene& s) { s.CreateNode("board"); });
  Node prototype("tile");
  prototype.SetLocalScale({2, 2, 2});
  prototype.AddComponent<Recorder>(&journal, "tile");
  prototype.AddChild("mesh");
  EXPECT_TRUE(journal.empty());  // a template gets no call-ins

  Node& board = *scene().Find("board");
  board.SetLocalPosition({10, 0, 0});
  Node& clone = scene().Instantiate(prototype, Vec3{11, 0, 0}, &board);
  EXPECT_THAT(journal, ElementsAre("tile:Create", "tile:Enable"));
  // Instantiate takes a world position: x = 11 under a board at x = 10 gives a local x of 1.
  EXPECT_EQ((Vec3{1, 0, 0}), clone.LocalPosition());
  EXPECT_EQ((Vec3{2, 2, 2}), clone.LocalScale());
  EXPECT_EQ(&clone, scene().Find("board/tile"));
  EXPECT_NE(nullptr, scene().Find("board/tile/mesh"));
  EXPECT_NE(clone.GetComponent<Recorder>(), prototype.GetComponent<Recorder>());
}

TEST_F(EngineTest, TransformsComposeThroughParents) {
  LoadScene([](Scene& s) { s.CreateNode("a"); });
  Node& a = *scene().Find("a");
  a.SetLocalPosition({1, 0, 0});
  a.SetLocalRotation(Quat::Euler(0, 90, 0));
  a.SetLocalScale({2, 2, 2});
  Node& b = a.AddChild("b");
  b.SetLocalPosition({0, 0, 1});
  Vec3 p = b.Position();
  // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the quarter turn about
  // y makes it (2, 0, 0), and the parent's offset gives x = 3.
  EXPECT_NEAR(3.0f, p.x, 1e-5f);
  EXPECT_NEAR(0.0f, p.z, 1e-5f);
  b.SetPosition({1, 5, 0});
  // The world offset from the parent is 5 in y, which the turn leaves alone and the scale of 2
  // halves to 2.5.
  EXPECT_NEAR(2.5f, b.LocalPosition().y, 1e-5f);
  // Detaching keeps the world position, so y reads 5 and not the former local 2.5. The node
  // becomes a root, found by its bare name.
  b.SetParent(nullptr);
  EXPECT_NEAR(5.0f, b.Position().y, 1e-5f);
  EXPECT_EQ(&b, scene().Find("b"));
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
  Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    int n = a.Range(0, 4);
    EXPECT_EQ(n, b.Range(0, 4));
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 4);
    float f = a.Range(-2.0f, 3.0f);
    // The result is dropped, but the draw keeps both generators in step; without it the integers
    // would stop matching on the next pass.
    b.Range(-2.0f, 3.0f);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 3.0f);
    Vec3 p = a.InsideUnitSphere();
    b.InsideUnitSphere();
    EXPECT_LE(Dot(p, p), 1.0f);
  }
  // An empty integer range returns its lower bound, although the upper bound is otherwise
  // excluded.
  EXPECT_EQ(5, a.Range(5, 5));
}

TEST(Time, DeltaIsCappedThenScaled) {
  Time time;
  time.BeginFrame(0.1);
  EXPECT_FLOAT_EQ(0.1f, time.DeltaTime());
  time.SetTimeScale(0.5f);
  time.BeginFrame(5.0);  // back from the background
  EXPECT_FLOAT_EQ(time.MaximumDeltaTime() * 0.5f, time.DeltaTime());
  EXPECT_NEAR(5.1, time.RealTime(), 1e-9);
  // Game time adds up the capped and scaled deltas, 0.1 at full speed plus half the cap, while
  // real time takes the whole 0.1 + 5.0.
  EXPECT_NEAR(0.1 + time.MaximumDeltaTime() * 0.5, time.GameTime(), 1e-6);
  time.SetTimeScale(0);
  time.BeginFrame(0.1);
  EXPECT_EQ(0.0f, time.DeltaTime());
}

}  // namespace
}  // namespace engine::testing
