// Board feedback: the sound of each board event, the camera shake and the death effect of a failed tile.
#include <gmock/gmock.h>

#include "BoardFlowScene.hpp"
#include "ParamNames.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/board/CameraController.hpp"
#include "game/board/ParticleBurst.hpp"

namespace Marrowen::testing {
namespace {

using BoardSoundTest = BoardFlowTest;

TEST_F(BoardSoundTest, GameStartPlaysTheBoardSoundAndAFailedPushTwoSoundsAtDifferentMoments) {
  Load();
  StartGame();
  EXPECT_EQ(1, Playing(sound().oneBoardClear)) << "the first board is requested too";
  FinishDeal();
  ReportFailedPush();
  EXPECT_EQ(1, Playing(sound().oneMoveSuccess)) << "every accepted push, whatever its outcome";
  EXPECT_EQ(0, Playing(sound().gameOver));
  RunFor(setting().GameOverDelayTime());
  // The board's failure, then the game manager's own game-over sound.
  EXPECT_EQ(2, Playing(sound().gameOver));
  EXPECT_EQ(1, Playing(sound().oneBoardClear));
}

TEST_F(BoardSoundTest, EverySuccessfulPushAndEveryRequestSounds) {
  nextBoardRequestDelayTime = 0.25f;
  Load();
  StartGame();
  ReportPush(MoveType::Success, {{0, 0}, {1, 0}});
  ReportPush(MoveType::Success, {{0, 1}, {1, 1}});
  ReportPush(MoveType::None, {});
  RunFor(0.25);
  EXPECT_EQ(3, Playing(sound().oneMoveSuccess));
  EXPECT_EQ(2, Playing(sound().oneBoardClear));
  EXPECT_EQ(0, Playing(sound().gameOver));
}

class CameraShakeTest : public BoardFlowTest {
 protected:
  CameraController& Camera(engine::Vec3 at) {
    engine::Node& node = engine.GetScene().CreateNode("Camera");
    node.SetPosition(at);
    return node.AddComponent<CameraController>();
  }
  // Runs the shake to its end; answers how many frames the node was displaced and the largest offset.
  std::pair<int, float> Watch(CameraController& camera, engine::Vec3 from) {
    int displaced = 0;
    float largest = 0;
    for (int frame = 0; frame < 100; ++frame) {
      const float offset = engine::Distance(camera.GetNode().Position(), from);
      if (offset == 0) break;
      ++displaced;
      largest = std::max(largest, offset);
      platform.RunFrame();
    }
    return {displaced, largest};
  }
};

struct ShakeCase {
  float duration;
  float decreaseFactor;
  int frames;  // frames displaced at a 1/16 s step
};

void PrintTo(const ShakeCase& c, std::ostream* out) {
  *out << c.duration << " s at a decrease of " << c.decreaseFactor << ": " << c.frames << " frames";
}

class CameraShakeTableTest : public CameraShakeTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(CameraShakeTableTest, ShakeRunsDownItsTimeThenReturnsTheCamera) {
  Load();
  const engine::Vec3 home{0, 8, -3};
  CameraController& camera = Camera(home);
  camera.shakeDuration = GetParam().duration;
  camera.decreaseFactor = GetParam().decreaseFactor;
  camera.ShakeCamera();
  const auto [displaced, largest] = Watch(camera, home);
  EXPECT_EQ(GetParam().frames, displaced);
  EXPECT_LE(largest, camera.shakeAmount + 1e-6f);
  EXPECT_TRUE(camera.GetNode().Position() == home);
  EXPECT_TRUE(camera.originalPos == home);
}

INSTANTIATE_TEST_SUITE_P(Durations, CameraShakeTableTest,
                         ::testing::Values(
                             // The defaults: 0.1 / 0.3 s of frame time, a little over 5 steps of 1/16 s.
                             ShakeCase{0.1f, 0.3f, 6}, ShakeCase{0.25f, 1.0f, 4}, ShakeCase{0.125f, 2.0f, 1},
                             // No time: the camera is set to its own place and the task ends at once.
                             ShakeCase{0.0f, 0.3f, 0}, ShakeCase{-1.0f, 0.3f, 0}),
                         [](const ::testing::TestParamInfo<ShakeCase>& info) {
                           return "Duration" + NamePart(info.param.duration) + "Decrease" +
                                  NamePart(info.param.decreaseFactor);
                         });

TEST_F(CameraShakeTest, DefaultsAreThoseOfANewComponent) {
  const CameraController camera;
  EXPECT_FLOAT_EQ(0.1f, camera.shakeDuration);
  EXPECT_FLOAT_EQ(0.2f, camera.shakeAmount);
  EXPECT_FLOAT_EQ(0.3f, camera.decreaseFactor);
}

TEST_F(CameraShakeTest, SecondShakeRecapturesTheDisplacedPosition) {
  Load();
  const engine::Vec3 home{1, 5, 2};
  CameraController& camera = Camera(home);
  camera.ShakeCamera();
  platform.RunFrame();
  const engine::Vec3 displaced = camera.GetNode().Position();
  ASSERT_FALSE(displaced == home);
  camera.ShakeCamera();
  EXPECT_TRUE(camera.originalPos == displaced);
  platform.RunFrames(20);
  EXPECT_TRUE(camera.GetNode().Position() == displaced) << "both shakes end on the re-captured position";
}

TEST(DeathEffectTest, ParticlesFlyAlongTheEffectsForwardAxisAndTheEffectRemovesItself) {
  engine::Engine engine;
  platform::headless::HeadlessPlatform platform{engine, kFlowStep};
  engine.Scenes().Register("Effects", [](engine::Scene&) {});
  engine.Scenes().LoadScene("Effects");
  auto effectTemplate = MakeDeathEffectTemplate();
  ParticleBurst& prototype = *effectTemplate->GetComponent<ParticleBurst>();
  prototype.scatter = 0.5f;  // less than the forward speed, so every particle moves forward
  prototype.speed = 4.0f;

  // Turned 90 degrees about y, the effect's forward axis is +x (a tile of the Left side).
  engine::Node& effect = engine.GetScene().Instantiate(*effectTemplate, engine::Vec3{2, 1, 3});
  effect.SetRotation(engine::Quat::AxisAngle({0, 1, 0}, 90));
  const engine::Handle<engine::Node> handle = effect.GetHandle();
  ASSERT_EQ(static_cast<std::size_t>(prototype.particleCount), effect.Children().size());
  platform.RunFrames(3);
  for (const auto& particle : handle->Children()) {
    EXPECT_NE(nullptr, particle->GetComponent<engine::MeshRenderer>()) << "a particle is drawn";
    EXPECT_GT(particle->Position().x, 2.0f);
    EXPECT_LT(particle->LocalScale().x, prototype.particleSize) << "particles shrink as they fly";
  }
  platform.RunFor(prototype.lifetime);
  EXPECT_FALSE(handle) << "the spent effect is removed";
}

}  // namespace
}  // namespace Marrowen::testing
