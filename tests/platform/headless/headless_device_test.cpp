/*
 * Drives the headless audio device by hand and checks how many frames it draws from a mixer, with
 * no sound hardware setting the pace. Update turns seconds into frames while Pull takes an exact
 * number, and both add to the same totals on the device. A device must be opened with a mixer
 * first; sources then play through that mixer.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "platform/headless/HeadlessAudioDevice.hpp"
#include "support/AudioTestClips.hpp"

namespace engine::test {
namespace {

TEST(HeadlessAudioDevice, FrameStepsPullTheFramesOfRealTimeWithoutDrift) {
  struct Case {
    int rate;
    double step;
    int steps;
    std::int64_t frames;
  };
  // At 48000 Hz a step of 0.0071 s is 340.8 frames, so the fraction has to carry over between
  // steps: dropping it each time would give 340000 frames after 1000 steps, not 340800.
  const Case cases[] = {
      {48000, 1.0 / 60.0, 60, 48000}, {44100, 1.0 / 60.0, 600, 441000}, {44100, 1.0 / 30.0, 30, 44100},
      {48000, 0.0071, 1000, 340800},  {22050, 1.0 / 144, 144, 22050},
  };
  for (const auto& c : cases) {
    auto mixer = std::make_shared<AudioMixer>(c.rate);
    platform::headless::HeadlessAudioDevice device;
    EXPECT_TRUE(device.Open(mixer));
    EXPECT_EQ(AudioDeviceKind::Headless, device.Kind());
    for (int i = 0; i < c.steps; ++i) device.Update(c.step);
    EXPECT_EQ(c.frames, device.FramesPulled()) << c.rate << " Hz, step " << c.step;
    EXPECT_EQ(c.frames, mixer->FramesMixed());
    EXPECT_EQ(c.steps, device.PullCount());
  }
}

TEST(HeadlessAudioDevice, CountsAudibleFramesAndThePeak) {
  auto mixer = std::make_shared<AudioMixer>(kRate);
  platform::headless::HeadlessAudioDevice device;
  device.Open(mixer);
  AudioSource source(mixer);
  source.PlayOneShot(MonoClip({0.1f, -0.6f, 0.3f}), 1.0f);
  // Five stereo frames make ten samples. The clip fills three frames and the rest is silence, so
  // the later Update raises FramesPulled to 9 but leaves AudibleFrames at 3.
  const auto& out = device.Pull(5);
  ASSERT_EQ(10u, out.size());
  EXPECT_FLOAT_EQ(-0.6f, Left(out, 1));
  EXPECT_EQ(&out, &device.LastBuffer());
  EXPECT_EQ(3, device.AudibleFrames());
  EXPECT_FLOAT_EQ(0.6f, device.Peak());
  device.Update(4.0 / kRate);
  EXPECT_EQ(3, device.AudibleFrames());
  EXPECT_EQ(9, device.FramesPulled());
}

TEST(HeadlessAudioDevice, ClosedDevicePullsNothingAndLetsGoOfTheMixer) {
  auto mixer = std::make_shared<AudioMixer>(kRate);
  std::weak_ptr<AudioMixer> watch = mixer;
  platform::headless::HeadlessAudioDevice device;
  device.Open(mixer);
  EXPECT_TRUE(device.IsOpen());
  device.Close();
  EXPECT_FALSE(device.IsOpen());
  // With the test's own reference gone, the weak pointer can expire only if Close dropped the
  // device's.
  mixer.reset();
  EXPECT_TRUE(watch.expired());
  device.Update(1.0);
  EXPECT_TRUE(device.Pull(100).empty());
  EXPECT_EQ(0, device.FramesPulled());
  EXPECT_FALSE(device.Open(nullptr));
}

TEST(HeadlessAudioDevice, VoicesAdvanceWithTheFrameStep) {
  auto mixer = std::make_shared<AudioMixer>(kRate);
  platform::headless::HeadlessAudioDevice device;
  device.Open(mixer);
  AudioSource source(mixer);
  source.SetClip(MonoClip(std::vector<float>(kRate / 2, 0.1f)));  // half a second
  source.Play();
  source.PlayOneShot(source.Clip());
  // Half a second is 15 steps of 1/30 s, so both voices still sound after 14 steps and end on the
  // next.
  for (int i = 0; i < 14; ++i) device.Update(1.0 / 30.0);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(1, source.OneShotCount());
  device.Update(1.0 / 30.0);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(0, source.OneShotCount());
}

}  // namespace
}  // namespace engine::test
