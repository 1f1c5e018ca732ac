#pragma once
// A component that plays audio from its node: an AudioSource on the engine's mixer, made on creation and
// released with the component.
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class AudioPlayer : public ComponentOf<AudioPlayer> {
 public:
  AudioPlayer() = default;
  AudioPlayer(const AudioPlayer& other) : ComponentOf<AudioPlayer>(other), volume(other.volume) {}

  // Authored base volume of the source.
  float volume = 1.0f;

  AudioSource& Source();

 protected:
  void OnCreate() override;
  void OnDestroy() override { source_ = AudioSource(); }

 private:
  AudioSource source_;
};

}  // namespace engine
