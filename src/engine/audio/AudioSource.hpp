#pragma once
// A player of one clip (with loop, mute and volume) that can also fire overlapping one-shots of any clip.
// It is a move-only handle onto state kept by an AudioMixer; see AudioMixer.hpp for the lifetime rules.
// A default-constructed source is detached: every call does nothing and the queries answer "not playing".
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.hpp"

namespace engine {

class AudioMixer;

class AudioSource {
 public:
  AudioSource() = default;
  explicit AudioSource(const std::shared_ptr<AudioMixer>& mixer);
  ~AudioSource();
  AudioSource(AudioSource&& other) noexcept;
  AudioSource& operator=(AudioSource&& other) noexcept;
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // True while the mixer this source was made on still exists.
  bool IsAttached() const;

  // Changing the clip stops the source's own clip and rewinds it; one-shots keep sounding.
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& Clip() const { return clip_; }
  void SetLoop(bool loop);
  bool Loop() const { return loop_; }
  // A muted source stays silent but keeps advancing, so unmuting resumes where the music would be.
  // Mute covers the one-shots too.
  void SetMute(bool mute);
  bool Mute() const { return mute_; }
  // Clamped to [0, 1]; applies to the own clip and, multiplied by their scale, to one-shots.
  void SetVolume(float volume);
  float Volume() const { return volume_; }

  // Starts the own clip from its beginning (also when paused or already playing); nothing without a clip.
  void Play();
  // Plays clip once on top of whatever this source plays, at Volume() * volumeScale (negative scales read as 0).
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
  // Freezes the own clip and every one-shot of this source where they are.
  void Pause();
  // Continues after Pause from the same place.
  void UnPause();
  void Resume() { UnPause(); }
  // Stops the own clip (rewinding it) and drops every one-shot.
  void Stop();

  // The own clip is playing and not paused.
  bool IsPlaying() const;
  bool IsPaused() const;
  // One-shots still to be heard (paused ones count).
  int OneShotCount() const;
  // Position of the own clip in seconds; 0 when stopped.
  float Time() const;
  // Moves the own clip's position (clamped into the clip); ignored without a clip.
  void SetTime(float seconds);

 private:
  void Detach();

  std::weak_ptr<AudioMixer> mixer_;
  std::uint64_t id_ = 0;
  // The settings are mirrored here so they read without taking the mixer's lock.
  AudioClipPtr clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1.0f;
};

}  // namespace engine
