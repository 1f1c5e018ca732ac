#pragma once
// The web audio output: the frame loop mixes short blocks and queues them on a Web Audio context, a little
// ahead of what it is playing. Browsers start a context suspended until the player touches the page, so the
// first tap, click or key resumes it; until then (or without Web Audio at all) the device keeps the mixer's
// voices moving in silence, so the game plays the same.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.hpp"

namespace platform::web {

class WebAudioDevice final : public engine::AudioDevice {
 public:
  WebAudioDevice() = default;
  ~WebAudioDevice() override;
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  bool Open(std::shared_ptr<engine::AudioMixer> mixer) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  // Tops up the queue to the lead time (or advances the mixer in silence while the context is not running).
  void Update(double deltaSeconds) override;
  engine::AudioDeviceKind Kind() const override { return engine::AudioDeviceKind::Web; }

  // Suspends (true) or resumes the context, e.g. while the page is hidden.
  void SetPaused(bool paused);

  static constexpr int kBlockFrames = 1024;
  static constexpr double kLeadSeconds = 0.1;  // queued ahead of the playing position

 private:
  std::shared_ptr<engine::AudioMixer> mixer_;
  bool open_ = false;
  bool paused_ = false;
  double pendingFrames_ = 0.0;
  std::vector<float> block_;
};

}  // namespace platform::web
