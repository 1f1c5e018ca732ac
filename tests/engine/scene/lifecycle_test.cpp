/*
 * Checks when components get their call-ins as nodes are created, switched on and off, and
 * destroyed. The tests build a scene whose Recorder components append entries such as "a:Create"
 * to the fixture's journal, step it with platform.RunFrame, and compare the journal in exact
 * order. Clearing the journal between steps narrows a comparison to what happened since.
 */
#include <gmock/gmock.h>

#include "support/EngineFixture.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(EngineTest, CallInsRunInLifecycleOrderAndStartsWaitForEveryCreation) {
  LoadScene([&](Scene& s) {
    s.CreateNode("a").AddComponent<Recorder>(&journal, "a");
    s.CreateNode("b").AddComponent<Recorder>(&journal, "b");
  });
  // Create and Enable run as a pair per component during the load itself; Start is absent because
  // it waits for the next frame.
  EXPECT_THAT(journal, ElementsAre("a:Create", "a:Enable", "b:Create", "b:Enable"));
  journal.clear();
  platform.RunFrame();
  EXPECT_THAT(journal, ElementsAre("a:Start", "b:Start", "a:Update", "b:Update"));
  journal.clear();
  scene().Destroy(*scene().Find("a"));
  EXPECT_THAT(journal, ElementsAre("a:Disable", "a:Destroy"));
  journal.clear();
  platform.RunFrame();
  EXPECT_THAT(journal, ElementsAre("b:Update"));
}

TEST_F(EngineTest, ComponentAddedToLiveNodeIsCreatedAtOnceAndStartsBeforeItsFirstUpdate) {
  LoadScene([](Scene& s) { s.CreateNode("a"); });
  platform.RunFrame();
  scene().Find("a")->AddComponent<Recorder>(&journal, "late");
  EXPECT_THAT(journal, ElementsAre("late:Create", "late:Enable"));
  platform.RunFrame();
  EXPECT_THAT(journal, ElementsAre("late:Create", "late:Enable", "late:Start", "late:Update"));
}

TEST_F(EngineTest, DeactivationDisablesAndReactivationEnablesWithoutSecondStart) {
  LoadScene([&](Scene& s) { s.CreateNode("parent").AddChild("child").AddComponent<Recorder>(&journal, "c"); });
  platform.RunFrame();
  journal.clear();
  Node& parent = *scene().Find("parent");
  // The Recorder sits on the child, so its Disable shows that activity passes down the tree. The
  // frame run while inactive adds no Update.
  parent.SetActive(false);
  platform.RunFrame();
  parent.SetActive(true);
  platform.RunFrame();
  EXPECT_THAT(journal, ElementsAre("c:Disable", "c:Enable", "c:Update"));
}

TEST_F(EngineTest, InactiveNodeIsCreatedOnlyWhenFirstActivated) {
  LoadScene([&](Scene& s) {
    Node& n = s.CreateNode("hidden");
    n.AddComponent<Recorder>(&journal, "h");
    // Switching off after AddComponent still prevents Create, because call-ins wait until the
    // scene function has returned.
    n.SetActive(false);
  });
  platform.RunFrame();
  EXPECT_TRUE(journal.empty());
  scene().Find("hidden")->SetActive(true);
  platform.RunFrame();
  EXPECT_THAT(journal, ElementsAre("h:Create", "h:Enable", "h:Start", "h:Update"));
}

TEST_F(EngineTest, EndOfFrameDestructionLetsTheFrameFinishThenRemovesTheNode) {
  LoadScene([&](Scene& s) {
    s.CreateNode("a").AddComponent<Recorder>(&journal, "a");
    s.CreateNode("b").AddComponent<Recorder>(&journal, "b");
  });
  platform.RunFrame();
  journal.clear();
  // The handle outlives the node, so it can be tested after destruction, when a plain reference
  // would dangle.
  Handle<Node> a = scene().Find("a")->GetHandle();
  scene().DestroyAtEndOfFrame(*a);
  EXPECT_TRUE(a);  // still there until the frame ends
  platform.RunFrame();
  EXPECT_THAT(journal, ElementsAre("a:Update", "b:Update", "a:Disable", "a:Destroy"));
  EXPECT_FALSE(a);
  EXPECT_EQ(nullptr, scene().Find("a"));
}

TEST_F(EngineTest, HandlesReadAbsentOnceTheirObjectIsDestroyed) {
  LoadScene([&](Scene& s) { s.CreateNode("a").AddChild("b").AddComponent<Recorder>(&journal, "b"); });
  Handle<Node> b = scene().Find("a/b")->GetHandle();
  Handle<Recorder> recorder = b->GetComponent<Recorder>();
  ASSERT_TRUE(recorder);
  // Destroying the parent takes its child and the child's component along, so both handles turn
  // false.
  scene().Destroy(*scene().Find("a"));
  EXPECT_FALSE(b);
  EXPECT_FALSE(recorder);
  EXPECT_THROW((void)recorder->name_, MissingReferenceError);
}

}  // namespace
}  // namespace engine::testing
