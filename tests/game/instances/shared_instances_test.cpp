/*
 * Loads a scene holding four long-lived services and checks which copies survive a second load.
 * The fixture loads the scene once and runs a frame, so a test begins with the first copies
 * registered. The scene builder overwrites the shared node handles on every load: after a reload
 * they refer to the newest copies and turn false as those are destroyed. The tests differ in when
 * the reload is asked for, because that decides in which frame a surplus copy is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioPlayer.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/progress/CoinManager.hpp"
#include "game/progress/DailyRewardController.hpp"
#include "game/progress/ScoreManager.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace Marrowen {
namespace {

// Each load of the game scene brings a fresh copy of every long-lived service; the builder keeps a handle
// on the nodes of the latest copies.
class SharedInstancesTest : public ::testing::Test {
 protected:
  SharedInstancesTest() {
    engine.Scenes().Register("Game", [this](engine::Scene& scene) {
      scoreNode = &scene.CreateNode("Score");
      scoreNode->AddComponent<ScoreManager>();
      coinNode = &scene.CreateNode("Coins");
      coinNode->AddComponent<CoinManager>();
      rewardNode = &scene.CreateNode("DailyReward");
      rewardNode->AddComponent<DailyRewardController>();
      soundNode = &scene.CreateNode("Sound");
      soundNode->AddComponent<SoundManager>();
      scene.CreateNode("Level");
    });
    engine.Scenes().LoadScene("Game");
    platform.RunFrame();
  }

  // Roots already marked destroyed are skipped, so a copy stops counting as soon as it is
  // destroyed, even if the scene still lists it.
  int RootsNamed(const std::string& name) {
    int count = 0;
    for (const auto& root : engine.GetScene().Roots()) count += !root->IsDestroyed() && root->Name() == name;
    return count;
  }

  engine::Engine engine;
  // Built from the engine, so it has to be declared after it.
  platform::headless::HeadlessPlatform platform{engine, 0.1};
  engine::Handle<engine::Node> scoreNode, coinNode, rewardNode, soundNode;
};

TEST_F(SharedInstancesTest, TheFirstCopiesRegisterAndAreKeptAcrossLoads) {
  ScoreManager* score = ScoreManager::Instance();
  CoinManager* coins = CoinManager::Instance();
  DailyRewardController* reward = DailyRewardController::Instance();
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(nullptr, score);
  ASSERT_NE(nullptr, coins);
  ASSERT_NE(nullptr, reward);
  ASSERT_NE(nullptr, sound);
  // Only one load has happened here, so the handles still name the first copies.
  EXPECT_EQ(scoreNode.Get(), &score->GetNode());
  EXPECT_EQ(rewardNode.Get(), &reward->GetNode());
  coins->AddCoins(12);
  score->AddScore(3);

  engine.Scenes().LoadScene("Game");
  platform.RunFrame();
  EXPECT_EQ(score, ScoreManager::Instance());
  EXPECT_EQ(coins, CoinManager::Instance());
  EXPECT_EQ(reward, DailyRewardController::Instance());
  EXPECT_EQ(sound, SoundManager::Instance());
  EXPECT_EQ(12, coins->Coins());  // the kept copies keep their state
  EXPECT_EQ(3, score->Score());
  // For a service, a count of 1 means the kept node is there and the new copy is gone. "Level" is
  // not kept: its old node goes with the old scene and the new scene brings the one that is
  // counted.
  for (const char* name : {"Score", "Coins", "DailyReward", "Sound", "Level"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(1, RootsNamed(name));
  }
}

TEST_F(SharedInstancesTest, ScoreCoinsAndSoundCopiesGoAtOnceTheRewardCopyAtTheEndOfTheFrame) {
  // Loaded outside a frame, the new scene is built at once.
  engine.Scenes().LoadScene("Game");
  EXPECT_FALSE(scoreNode);
  EXPECT_FALSE(coinNode);
  EXPECT_FALSE(soundNode);
  ASSERT_TRUE(rewardNode);
  EXPECT_NE(rewardNode.Get(), &DailyRewardController::Instance()->GetNode());
  // The two are the kept node and the new copy, which stays until the end of the next frame.
  EXPECT_EQ(2, RootsNamed("DailyReward"));

  platform.RunFrame();
  EXPECT_FALSE(rewardNode);
  EXPECT_EQ(1, RootsNamed("DailyReward"));
}

TEST_F(SharedInstancesTest, AReloadAskedForDuringAFrameRemovesTheRewardCopyOneFrameLater) {
  struct Loader : engine::ComponentOf<Loader> {
    void OnUpdate() override {
      // The loader outlives the load it asks for, so without the flag it would ask again in the
      // second frame and bring yet another set of copies.
      if (!asked) GetEngine().Scenes().LoadScene("Game");
      asked = true;
    }
    bool asked = false;
  };
  engine::Node& loaderNode = engine.GetScene().CreateNode("Loader");
  loaderNode.AddComponent<Loader>();
  engine.GetScene().KeepAcrossLoads(loaderNode);
  DailyRewardController* reward = DailyRewardController::Instance();

  platform.RunFrame();  // the load happens at this frame's end
  // The copies were built at the end of the frame just run. The score copy went at once, while the
  // reward copy has to wait for the end of a frame of its own.
  EXPECT_FALSE(scoreNode);
  EXPECT_TRUE(rewardNode);
  platform.RunFrame();
  EXPECT_FALSE(rewardNode);
  EXPECT_EQ(reward, DailyRewardController::Instance());
}

}  // namespace
}  // namespace Marrowen
