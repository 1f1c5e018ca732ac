/*
 * Attaches the source on demand, so Source() also replaces one whose mixer is gone; volume is
 * applied only then.
 */
#include "engine/audio/AudioPlayer.hpp"

#include "engine/runtime/Engine.hpp"

namespace engine {

void AudioPlayer::OnCreate() { Source(); }

AudioSource& AudioPlayer::Source() {
  if (!source_.IsAttached()) {
    source_ = AudioSource(GetEngine().Audio());
    source_.SetVolume(volume);
  }
  return source_;
}

}  // namespace engine
