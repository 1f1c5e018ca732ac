/*
 * Runs the game's state machine in a real engine on a headless platform, with frames stepped by
 * hand. The fixture registers a scene builder, subscribes to state changes, loads the scene and
 * runs one frame, so each test begins after the first starts have run. Tests then call the manager
 * or raise the player's death event, and read the outcome from the recorded changes, the game
 * count, the score, the log and the sound service. The restart flag and the game count are static
 * and outlive a scene, which is why the fixture resets them first.
 */
#include <gmock/gmock.h>

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/board/PlayerController.hpp"
#include "game/flow/GameManager.hpp"
#include "game/progress/ScoreManager.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace Marrowen {
namespace {

using engine::LogLevel;
using ::testing::ElementsAre;
using Change = std::pair<GameState, GameState>;

// Makes a mono clip at 48000 samples a second with a constant level, so 2.0 seconds are 96000
// samples.
engine::AudioClipPtr Tone(float seconds) {
  return std::make_shared<engine::AudioClip>("tone", 48000, 1,
                                             std::vector<float>(static_cast<std::size_t>(48000 * seconds), 0.1f));
}

// A game scene with the long-lived services and a GameManager, as the authored scene lays them out.
class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::isRestart = false;
    GameManager::SetGameCount(0);
    // The builder runs on every load, not just the first, so builds tells how often the scene was
    // made. It also creates the services anew each time, which the restart test relies on.
    engine.Scenes().Register("Game", [this](engine::Scene& scene) {
      engine::Node& services = scene.CreateNode("Services");
      services.AddComponent<ScoreManager>();
      auto& sound = services.AddChild("Sound").AddComponent<SoundManager>();
      sound.bgmSource = &services.Find("Sound")->AddChild("Music").AddComponent<engine::AudioPlayer>();
      sound.sfxSource = &services.Find("Sound")->AddChild("Effects").AddComponent<engine::AudioPlayer>();
      sound.background = std::make_shared<Sound>(Sound{Tone(2.0f)});
      sound.gameOver = std::make_shared<Sound>(Sound{Tone(1.0f)});
      scene.CreateNode("GameManager").AddComponent<GameManager>();
      ++builds;
    });
    // Subscribing before the load means that a change raised while the scene is built or started
    // would be recorded too.
    subscription = GameManager::GameStateChanged.Subscribe(
        [this](GameState newState, GameState oldState) { changes.emplace_back(newState, oldState); });
    engine.Scenes().LoadScene("Game");
    platform.RunFrame();
  }

  // The instance is looked up on each call, because a restart or a second manager replaces the
  // object and a stored reference would dangle.
  GameManager& manager() { return *GameManager::Instance(); }
  engine::AudioSource& music() { return SoundManager::Instance()->bgmSource->Source(); }

  // Each entry holds the new state first and the old one second. Members are destroyed in reverse
  // order, so the subscription goes first, while the vector its handler writes to still exists.
  std::vector<Change> changes;
  int builds = 0;
  engine::Engine engine;
  platform::headless::HeadlessPlatform platform{engine, 1.0 / 30.0};
  engine::Subscription subscription;
};

TEST_F(GameFlowTest, FreshSceneIsPreparedWithoutAnEventAndAsksForItsFrameRate) {
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(GameState::Prepare, manager().GetGameState());
  EXPECT_EQ(30, engine.TargetFrameRate());
  EXPECT_EQ(0, GameManager::GameCount());
}

TEST_F(GameFlowTest, StartTwiceRaisesOnceButRequestsTheMusicEachTime) {
  manager().StartGame();
  EXPECT_TRUE(music().IsPlaying());
  std::vector<float> buffer(2 * 4800);
  // The play position moves only as audio is mixed: 4800 frames of two channels are 0.1 seconds at
  // 48000 a second. Without this step the position would be 0 anyway and the check after the
  // second start would prove nothing.
  engine.Audio()->Mix(buffer.data(), 4800);
  EXPECT_GT(music().Time(), 0.09f);
  manager().StartGame();
  EXPECT_EQ(0.0f, music().Time());  // started again from the top
  EXPECT_THAT(changes, ElementsAre(Change{GameState::Playing, GameState::Prepare}));
  EXPECT_EQ(PlayingState::Playing, SoundManager::Instance()->MusicState());
}

TEST_F(GameFlowTest, GameOverTwiceRaisesOnceCountsTwiceAndLogsTheCountAtWarning) {
  manager().StartGame();
  // Capturing starts after StartGame, so the exact comparison below sees only what the two
  // GameOver calls log.
  engine::LogCapture capture;
  manager().GameOver();
  manager().GameOver();
  EXPECT_THAT(changes, ElementsAre(Change{GameState::Playing, GameState::Prepare},
                                   Change{GameState::GameOver, GameState::Playing}));
  EXPECT_EQ(2, GameManager::GameCount());
  // The count is logged before it is raised: the lines read 0 and 1, while the count ends at 2.
  EXPECT_THAT(capture.Lines(),
              ElementsAre(engine::LogLine{LogLevel::Warning, "0"}, engine::LogLine{LogLevel::Warning, "1"}));
  EXPECT_FALSE(music().IsPlaying());
  EXPECT_EQ(PlayingState::Stopped, SoundManager::Instance()->MusicState());
  EXPECT_EQ(2, SoundManager::Instance()->gameOver->simultaneousPlayCount);  // both game-over sounds play
}

TEST_F(GameFlowTest, PlayerDeathEndsTheGame) {
  manager().StartGame();
  // The event is static, so it can be raised without any player in the scene.
  PlayerController::PlayerDied.Raise();
  EXPECT_EQ(GameState::GameOver, manager().GetGameState());
  EXPECT_EQ(1, GameManager::GameCount());
}

TEST_F(GameFlowTest, RestartReloadsAfterTheDelayAndEntersPlayingOnceWithScoreReset) {
  manager().StartGame();
  ScoreManager::Instance()->AddScore(3);
  manager().GameOver();
  changes.clear();
  ScoreManager* keptScore = ScoreManager::Instance();
  // Kept for comparing addresses only; the reload destroys the object, so it must not be
  // dereferenced afterwards.
  GameManager* oldManager = &manager();

  manager().RestartGame(0.2f);
  // The two runs straddle the delay of 0.2 seconds: after 0.15 the scene must still be the old
  // one, and after 0.25 in all it must have been rebuilt.
  platform.RunFor(0.15);
  EXPECT_EQ(1, builds);
  platform.RunFor(0.1);
  EXPECT_EQ(2, builds);
  EXPECT_NE(oldManager, GameManager::Instance());
  platform.RunFrame();  // the new scene's starts
  EXPECT_THAT(changes, ElementsAre(Change{GameState::Playing, GameState::Prepare}));
  EXPECT_EQ(GameState::Playing, manager().GetGameState());
  EXPECT_FALSE(GameManager::isRestart);
  // The second build added another ScoreManager, yet the instance is still the first one. Its
  // score of 3 has to be reset by the restart, as the object itself is not new.
  EXPECT_EQ(keptScore, ScoreManager::Instance());  // the long-lived services survive
  EXPECT_EQ(0, ScoreManager::Instance()->Score());
  EXPECT_EQ(1, GameManager::GameCount());
  int managers = 0;
  // The comparison adds 1 for each root node that carries a manager, so a leftover from the old
  // scene would make the sum 2.
  for (const auto& root : engine.GetScene().Roots()) managers += root->GetComponent<GameManager>() != nullptr;
  EXPECT_EQ(1, managers);
}

TEST_F(GameFlowTest, ContinueKeepsTheScore) {
  manager().StartGame();
  ScoreManager::Instance()->AddScore(2);
  manager().GameOver();
  changes.clear();
  // Starting directly from GameOver continues the game in the same scene, without the reload and
  // the score reset that RestartGame brings.
  manager().StartGame();
  EXPECT_THAT(changes, ElementsAre(Change{GameState::Playing, GameState::GameOver}));
  EXPECT_EQ(2, ScoreManager::Instance()->Score());
}

TEST_F(GameFlowTest, SecondGameManagerReplacesTheFirstAtOnce) {
  engine::Handle<engine::Node> first = &manager().GetNode();
  GameManager& second = engine.GetScene().CreateNode("Other").AddComponent<GameManager>();
  // No frame runs between adding the second manager and this check, so the first node must be gone
  // immediately and not at the end of a frame.
  EXPECT_FALSE(first);
  EXPECT_EQ(&second, GameManager::Instance());
  PlayerController::PlayerDied.Raise();  // the first one's handler went with it
  // Had both managers handled the event, the count would be 2.
  EXPECT_EQ(1, GameManager::GameCount());
}

TEST(GameManagerAlone, MissingScoreServiceIsReportedNotACrash) {
  engine::Engine engine;
  platform::headless::HeadlessPlatform platform(engine);
  engine.Scenes().Register("Bare",
                           [](engine::Scene& scene) { scene.CreateNode("GameManager").AddComponent<GameManager>(); });
  engine.Scenes().LoadScene("Bare");
  // The capture begins after the load, so the error has to come from the first frame, when the
  // manager starts, and not from building the scene.
  engine::LogCapture capture;
  platform.RunFrame();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "GameManager needs a ScoreManager in the scene"));
  EXPECT_EQ(GameState::Prepare, GameManager::Instance()->GetGameState());
}

}  // namespace
}  // namespace Marrowen
