/*
 * Follows one singleton component from its creation on first request through a scene reload that
 * brings a second copy. The counters in the test type tell apart what the kept instance did and
 * what any copy did.
 */
#include "game/instances/Singleton.hpp"

#include <gmock/gmock.h>

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace Marrowen {

class SharedCounter : public Singleton<SharedCounter> {
 public:
  // Shared by every copy and never set back, so the totals below hold only while no other test
  // starts a SharedCounter.
  static inline int startsOfAllCopies = 0;
  static inline int updatesOfAllCopies = 0;
  int starts = 0;

 protected:
  void OnStart() override {
    ++starts;
    ++startsOfAllCopies;
  }
  void OnUpdate() override { ++updatesOfAllCopies; }
};

namespace {

using engine::LogLevel;

TEST(Singleton, InstanceIsCreatedOnceOnANodeNamedAfterTheTypeAndLoggedOnce) {
  engine::Engine engine;
  platform::headless::HeadlessPlatform platform(engine);
  // The scene is empty, so no copy exists yet and the first call to Instance has to create one.
  engine.Scenes().Register("Game", [](engine::Scene&) {});
  engine.Scenes().LoadScene("Game");
  engine::LogCapture capture;
  SharedCounter* first = SharedCounter::Instance();
  SharedCounter* again = SharedCounter::Instance();
  EXPECT_EQ(first, again);
  EXPECT_EQ("Marrowen.SharedCounter", first->GetNode().Name());
  EXPECT_THAT(capture.Lines(),
              ::testing::ElementsAre(engine::LogLine{LogLevel::Info, "Created singleton : Marrowen.SharedCounter"}));

  // Kept across a reload; a copy that comes with the new scene removes itself at the end of the frame.
  engine.Scenes().Register("Game",
                           [](engine::Scene& scene) { scene.CreateNode("copy").AddComponent<SharedCounter>(); });
  engine.Scenes().LoadScene("Game");
  EXPECT_EQ(first, SharedCounter::Instance());
  // Loaded outside a frame, the scene is built at once, so the copy can be seen before the frame
  // runs.
  ASSERT_NE(nullptr, engine.GetScene().Find("copy"));
  platform.RunFrame();
  EXPECT_EQ(nullptr, engine.GetScene().Find("copy"));
  EXPECT_EQ(first, SharedCounter::Instance());
  EXPECT_EQ(1, first->starts);
  EXPECT_EQ(1, SharedCounter::startsOfAllCopies);  // the copy took no part before it went
  // One frame is run in the whole test. The kept instance accounts for one start and one update; a
  // copy taking part would make either total 2.
  EXPECT_EQ(1, SharedCounter::updatesOfAllCopies);
  EXPECT_EQ(1, capture.Count(LogLevel::Info, "Created singleton : Marrowen.SharedCounter"));
}

}  // namespace
}  // namespace Marrowen
