// The screenshot sharer's shared instance, its format, and when it captures (the pixels themselves are
// the render tests' business: the headless platform draws nothing and captures nothing).
#include <vector>

#include "ShareScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "game/board/PlayerController.hpp"
#include "game/share/PremiumFeaturesManager.hpp"

namespace Marrowen::testing {
namespace {

// Gathers the sharers under all live roots; each call adds to the same vector. Roots already
// destroyed are passed over, so the result counts what is really left.
std::vector<ScreenshotSharer*> Sharers(engine::Scene& scene) {
  std::vector<ScreenshotSharer*> found;
  for (const auto& root : scene.Roots()) {
    if (!root->IsDestroyed()) root->GetComponentsInChildren(found);
  }
  return found;
}

TEST_F(ShareSceneTest, EveryCreationSetsPngAndACopyFromAReloadRemovesItselfAtTheEndOfTheFrame) {
  Load();
  ScreenshotSharer* first = ScreenshotSharer::Instance();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(SharedImageType::PNG, first->sharedImageFormat);
  // A value the creation does not set, so that a reload resetting the surviving sharer would show.
  first->sharedImageFormat = SharedImageType::Both;

  engine.Scenes().LoadScene("Share");  // outside a frame: built and created at once
  std::vector<ScreenshotSharer*> sharers = Sharers(engine.GetScene());
  ASSERT_EQ(2u, sharers.size());
  // The order of the roots is not relied on: whichever is not the first sharer is the copy.
  ScreenshotSharer* copy = sharers[0] == first ? sharers[1] : sharers[0];
  EXPECT_EQ(SharedImageType::PNG, copy->sharedImageFormat);
  // The copy is switched off at once, although its removal waits for the frame to end, so it
  // cannot answer a death in between.
  EXPECT_FALSE(copy->Enabled());
  EXPECT_EQ(SharedImageType::Both, first->sharedImageFormat);
  EXPECT_EQ(first, ScreenshotSharer::Instance());

  platform.RunFrame();
  EXPECT_EQ((std::vector<ScreenshotSharer*>{first}), Sharers(engine.GetScene()));
  EXPECT_EQ(first, ScreenshotSharer::Instance());
  // The premium manager comes with the same scene and must also be down to one after the reload.
  EXPECT_EQ(1u, [&] {
    std::vector<PremiumFeaturesManager*> premium;
    for (const auto& root : engine.GetScene().Roots()) {
      if (!root->IsDestroyed()) root->GetComponentsInChildren(premium);
    }
    return premium.size();
  }());
}

TEST_F(ShareSceneTest, ADeathStartsACaptureOnlyWhenPremiumIsOnSharingIsOnAndThePngFormatIsWanted) {
  struct Case {
    const char* name;
    bool premium;
    bool disableSharing;
    SharedImageType format;
    bool listening;
    bool captures;
  };
  // Each row after the first two changes one condition from the authored state, so a failing row
  // names the condition that was not respected.
  const Case cases[] = {
      {"as authored", true, false, SharedImageType::PNG, true, true},
      {"both formats", true, false, SharedImageType::Both, true, true},
      {"premium off", false, false, SharedImageType::PNG, true, false},
      {"sharing disabled", true, true, SharedImageType::PNG, true, false},
      {"GIF only", true, false, SharedImageType::GIF, true, false},
      {"the sharer disabled", true, false, SharedImageType::PNG, false, false},
  };
  for (const Case& c : cases) {
    Load();
    ScreenshotSharer& sharer = *ScreenshotSharer::Instance();
    PremiumFeaturesManager::Instance()->enablePremiumFeatures = c.premium;
    sharer.disableSharing = c.disableSharing;
    sharer.sharedImageFormat = c.format;
    sharer.SetEnabled(c.listening);
    PlayerController::PlayerDied.Raise();
    EXPECT_EQ(c.captures, sharer.Capturing()) << c.name;
    // Switched on again and given three frames, which is how long a capture task lasts, so that no
    // row leaves a capture running.
    sharer.SetEnabled(true);
    platform.RunFrames(3);
    EXPECT_FALSE(sharer.Capturing()) << c.name;
  }
}

// With the premium manager gone the features count as off. The death follows the Destroy directly,
// with no frame between them.
TEST_F(ShareSceneTest, WithoutAPremiumSwitchNothingIsCaptured) {
  Load();
  engine.GetScene().Destroy(PremiumFeaturesManager::Instance()->GetNode());
  PlayerController::PlayerDied.Raise();
  EXPECT_FALSE(ScreenshotSharer::Instance()->Capturing());
}

TEST_F(ShareSceneTest, OnAPlatformThatCannotCaptureTheImageStaysAsItWasAndTheTaskEndsAfterItsFrames) {
  Load();
  // There is a main camera on purpose, so that the platform is the only reason for the capture to
  // fail.
  engine.GetScene().CreateNode("Main Camera").AddComponent<engine::Camera>().isMain = true;
  ScreenshotSharer& sharer = *ScreenshotSharer::Instance();
  // Holds the image object itself; the comparison at the end is by pointer, so even an equal
  // replacement would be noticed.
  const std::shared_ptr<CapturedImage> before = sharer.CapturedScreenshot;
  engine::LogCapture log;
  PlayerController::PlayerDied.Raise();
  // The end of this frame, then one frame, then one more.
  for (int frame = 1; frame <= 3; ++frame) {
    // Checked ahead of each frame: the task must still run before the third and be over after it.
    EXPECT_TRUE(sharer.Capturing()) << "before frame " << frame;
    platform.RunFrame();
  }
  EXPECT_FALSE(sharer.Capturing());
  EXPECT_EQ(before, sharer.CapturedScreenshot);
  EXPECT_EQ((std::vector<engine::LogLine>{
                {engine::LogLevel::Info,
                 "ScreenshotSharer: no screenshot taken, the platform cannot capture the game view."}}),
            log.Lines());
  EXPECT_FALSE(engine.CaptureCamera(*engine::Camera::Main(engine.GetScene())).has_value());
}

}  // namespace
}  // namespace Marrowen::testing
