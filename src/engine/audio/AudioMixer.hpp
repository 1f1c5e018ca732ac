#pragma once
// Sums the voices of every live AudioSource into interleaved stereo float.
//
// Lifetimes: the mixer owns the playback state of each source in a table keyed by the source's id.
// An AudioSource holds only a weak reference to the mixer and its id; destroying the source removes its
// entry under the mixer's lock, so the mixer never reads a destroyed source, and a source whose mixer is
// gone turns every call into a no-op. Create the mixer with std::make_shared.
//
// Threads: Mix may run on an audio device's own thread. Every read or change of the table, from either
// side, holds the mixer's mutex; nothing else in the engine is shared with that thread.
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SoftLimiter.hpp"

namespace engine {

class AudioMixer {
 public:
  static constexpr int kChannels = 2;
  // A source that keeps starting one-shots while nothing pulls audio must not grow without bound;
  // past this many the oldest one-shot of that source is dropped.
  static constexpr int kMaxOneShotsPerSource = 64;

  explicit AudioMixer(int sampleRate = 48000);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  int SampleRate() const { return sampleRate_; }

  // Writes frames * 2 floats (L R L R ...) to out, replacing what was there, and advances every voice.
  void Mix(float* out, int frames);

  int SourceCount() const;
  // Voices that would sound on the next Mix: playing clips and one-shots of unpaused sources, muted or not.
  int ActiveVoiceCount() const;
  std::int64_t FramesMixed() const;

 private:
  friend class AudioSource;

  struct Voice {
    AudioClipPtr clip;
    double position = 0.0;  // in frames of the clip
    float gain = 1.0f;      // one-shot volume scale; 1 for the source's own clip
  };
  struct SourceState {
    AudioClipPtr clip;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;
    bool playing = false;
    bool paused = false;
    double position = 0.0;
    std::vector<Voice> oneShots;
  };

  std::uint64_t AddSource();
  void RemoveSource(std::uint64_t id);
  // Runs edit on the source's state under the lock; does nothing for an unknown id.
  template <typename Edit>
  void WithSource(std::uint64_t id, Edit edit) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = sources_.find(id);
    if (found != sources_.end()) edit(found->second);
  }
  template <typename Read>
  void ReadSource(std::uint64_t id, Read read) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = sources_.find(id);
    if (found != sources_.end()) read(found->second);
  }

  // Adds one voice to out (only advances it when silent); answers false once a non-looping voice ended.
  bool RenderVoice(const AudioClip& clip, double& position, bool loop, float gain, bool silent, float* out,
                   int frames) const;

  const int sampleRate_;
  mutable std::mutex mutex_;
  std::map<std::uint64_t, SourceState> sources_;  // ordered by id: a fixed summing order keeps output deterministic
  std::uint64_t nextId_ = 1;
  std::int64_t framesMixed_ = 0;
  SoftLimiter limiter_;
};

}  // namespace engine
