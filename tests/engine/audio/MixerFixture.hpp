#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "platform/headless/HeadlessAudioDevice.hpp"
#include "support/AudioTestClips.hpp"

namespace engine::test {

// A mixer at the clips' rate, pulled through the headless device.
class MixerFixture : public ::testing::Test {
 protected:
  MixerFixture() { device.Open(mixer); }

  const std::vector<float>& Pull(int frames) { return device.Pull(frames); }

  std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>(kRate);
  platform::headless::HeadlessAudioDevice device;
};

}  // namespace engine::test
