// The first-play tutorial shows once per installation: the first scene creation marks the preference store.
#include <gmock/gmock.h>

#include "BoardFlowScene.hpp"

namespace Marrowen::testing {
namespace {

using TutorialTest = BoardFlowTest;

TEST_F(TutorialTest, FirstCreationShowsThePanelAndMarksTheStoreLaterLoadsHideIt) {
  // Guards the premise: a key already in the store would hide the panel on the first load and make
  // the checks below meaningless.
  ASSERT_FALSE(engine.Prefs().HasKey("FIRST_TIME_PLAY_KEY"));
  Load();
  EXPECT_TRUE(tutorialPanel().ActiveSelf());
  EXPECT_EQ("Orbul", engine.Prefs().GetString("FIRST_TIME_PLAY_KEY"));

  // The scene's own hide control.
  misc().GetNode().GetComponent<TutorialDisplayer>()->HideTutorialPanel();
  EXPECT_FALSE(tutorialPanel().ActiveSelf());
  misc().GetNode().GetComponent<TutorialDisplayer>()->ShowTutorialPanel();
  EXPECT_TRUE(tutorialPanel().ActiveSelf());

  // The panel was just left showing, so finding it hidden after a reload shows that the stored key
  // decides, not the panel's last state.
  for (int load = 0; load < 2; ++load) {
    ReloadScene();
    EXPECT_FALSE(tutorialPanel().ActiveSelf()) << "load " << load;
  }
}

// The empty string is stored before the load; HasKey still counts it as present, so a test for a
// non-empty value would wrongly show the panel.
TEST_F(TutorialTest, OnlyThePresenceOfTheKeyCounts) {
  engine.Prefs().SetString("FIRST_TIME_PLAY_KEY", "");
  Load();
  EXPECT_FALSE(tutorialPanel().ActiveSelf());
  EXPECT_EQ("", engine.Prefs().GetString("FIRST_TIME_PLAY_KEY")) << "the value is left as it was";
}

TEST_F(TutorialTest, StoreClearedShowsThePanelAgain) {
  Load();
  // Deleting the key alone changes nothing on screen; the next scene creation finds it absent and
  // writes it again.
  engine.Prefs().DeleteKey("FIRST_TIME_PLAY_KEY");
  ReloadScene();
  EXPECT_TRUE(tutorialPanel().ActiveSelf());
  EXPECT_TRUE(engine.Prefs().HasKey("FIRST_TIME_PLAY_KEY"));
}

}  // namespace
}  // namespace Marrowen::testing
