// SDL's driver is chosen through SDL_AUDIODRIVER, read when the audio subsystem starts; the device starts
// and stops that subsystem itself, so each test picks its driver just before opening.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "platform/desktop/SdlAudioDevice.hpp"

namespace platform::desktop {
namespace {

constexpr int kRate = 48000;

class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void UseDriver(const char* name) { ASSERT_EQ(0, setenv("SDL_AUDIODRIVER", name, 1)); }
  ~SdlAudioDeviceTest() override { unsetenv("SDL_AUDIODRIVER"); }

  std::shared_ptr<engine::AudioMixer> mixer = std::make_shared<engine::AudioMixer>(kRate);
};

TEST_F(SdlAudioDeviceTest, OpensOnTheDummyDriverQuietlyAndCloses) {
  UseDriver("dummy");
  engine::LogCapture log;
  SdlAudioDevice device;
  EXPECT_EQ(engine::AudioDeviceKind::Desktop, device.Kind());
  ASSERT_TRUE(device.Open(mixer));
  EXPECT_TRUE(device.IsOpen());
  EXPECT_EQ(kRate, device.ObtainedSampleRate());
  device.Close();
  EXPECT_FALSE(device.IsOpen());
  EXPECT_TRUE(log.Lines().empty());
  // Reopening after a close works too (the subsystem was stopped and starts again).
  EXPECT_TRUE(device.Open(mixer));
}

TEST_F(SdlAudioDeviceTest, MissingDriverMeansSilenceAndOneInfoLine) {
  UseDriver("nonexistent");
  engine::LogCapture log;
  SdlAudioDevice device;
  EXPECT_FALSE(device.Open(mixer));
  EXPECT_FALSE(device.IsOpen());
  ASSERT_EQ(1u, log.Lines().size());
  EXPECT_EQ(engine::LogLevel::Info, log.Lines()[0].level);
  EXPECT_EQ(0u, log.Lines()[0].text.rfind("Audio output unavailable, playing without sound: ", 0))
      << log.Lines()[0].text;

  // The game keeps working in silence: the frame step moves the voices on.
  engine::AudioSource source(mixer);
  source.PlayOneShot(std::make_shared<const engine::AudioClip>("beep", kRate, 1, std::vector<float>(kRate / 10, 0.5f)));
  device.Update(0.05);
  EXPECT_EQ(1, source.OneShotCount());
  EXPECT_EQ(kRate / 20, mixer->FramesMixed());
  device.Update(0.05);
  EXPECT_EQ(0, source.OneShotCount());
  EXPECT_EQ(1u, log.Lines().size());
}

}  // namespace
}  // namespace platform::desktop
