/*
 * Controls playback through a weak mixer reference: an operation locks it and, while the mixer
 * lives, runs a small lambda on the state stored there under id_. Setters write the local copy
 * first and then the mixer's, so getters such as Volume() answer without the mixer. That state is
 * added by the constructor taking a mixer, handed on by moves, and removed by Detach(), either on
 * destruction or before an assignment overwrites the handle.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.hpp"

namespace engine {

AudioSource::AudioSource(const std::shared_ptr<AudioMixer>& mixer) : mixer_(mixer) {
  if (mixer) id_ = mixer->AddSource();
}

AudioSource::~AudioSource() { Detach(); }

AudioSource::AudioSource(AudioSource&& other) noexcept
    : mixer_(std::move(other.mixer_)),
      id_(other.id_),
      clip_(std::move(other.clip_)),
      loop_(other.loop_),
      mute_(other.mute_),
      volume_(other.volume_) {
  // The moved-from handle must end up detached, or its destructor would remove the state that now
  // belongs to this one.
  other.mixer_.reset();
  other.id_ = 0;
}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
  if (this != &other) {
    // The old state is removed first, while mixer_ and id_ still name it; once they are
    // overwritten nothing could find it.
    Detach();
    mixer_ = std::move(other.mixer_);
    id_ = other.id_;
    clip_ = std::move(other.clip_);
    loop_ = other.loop_;
    mute_ = other.mute_;
    volume_ = other.volume_;
    other.mixer_.reset();
    other.id_ = 0;
  }
  return *this;
}

void AudioSource::Detach() {
  if (auto mixer = mixer_.lock()) mixer->RemoveSource(id_);
  mixer_.reset();
  id_ = 0;
}

bool AudioSource::IsAttached() const { return !mixer_.expired(); }

// The paused flag is left as it was, so IsPaused() can still be true after a clip change; Play()
// clears it.
void AudioSource::SetClip(AudioClipPtr clip) {
  clip_ = std::move(clip);
  if (auto mixer = mixer_.lock()) {
    mixer->WithSource(id_, [&](AudioMixer::SourceState& s) {
      s.clip = clip_;
      s.playing = false;
      s.position = 0.0;
    });
  }
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (auto mixer = mixer_.lock()) mixer->WithSource(id_, [&](AudioMixer::SourceState& s) { s.loop = loop; });
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (auto mixer = mixer_.lock()) mixer->WithSource(id_, [&](AudioMixer::SourceState& s) { s.mute = mute; });
}

void AudioSource::SetVolume(float volume) {
  // NaN is tested first because std::clamp would let it through. For example, 1.7 becomes 1 and
  // NaN becomes 0.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (auto mixer = mixer_.lock()) mixer->WithSource(id_, [&](AudioMixer::SourceState& s) { s.volume = volume_; });
}

void AudioSource::Play() {
  if (!clip_) return;
  if (auto mixer = mixer_.lock()) {
    mixer->WithSource(id_, [&](AudioMixer::SourceState& s) {
      s.playing = true;
      s.paused = false;
      s.position = 0.0;
    });
  }
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  // An empty clip is turned away here so that it cannot push out an audible one-shot at the limit
  // below.
  if (!clip || clip->FrameCount() == 0) return;
  const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
  if (auto mixer = mixer_.lock()) {
    mixer->WithSource(id_, [&](AudioMixer::SourceState& s) {
      // At the limit the oldest voice, at the front, makes room for the new one, so the latest
      // sound is always heard.
      if (static_cast<int>(s.oneShots.size()) >= AudioMixer::kMaxOneShotsPerSource)
        s.oneShots.erase(s.oneShots.begin());
      s.oneShots.push_back(AudioMixer::Voice{std::move(clip), 0.0, scale});
    });
  }
}

// The flag is set even when nothing plays, and PlayOneShot() does not clear it.
void AudioSource::Pause() {
  if (auto mixer = mixer_.lock()) mixer->WithSource(id_, [](AudioMixer::SourceState& s) { s.paused = true; });
}

void AudioSource::UnPause() {
  if (auto mixer = mixer_.lock()) mixer->WithSource(id_, [](AudioMixer::SourceState& s) { s.paused = false; });
}

void AudioSource::Stop() {
  if (auto mixer = mixer_.lock()) {
    mixer->WithSource(id_, [](AudioMixer::SourceState& s) {
      s.playing = false;
      s.paused = false;
      s.position = 0.0;
      s.oneShots.clear();
    });
  }
}

// One-shots do not count here; ask OneShotCount() for them.
bool AudioSource::IsPlaying() const {
  bool playing = false;
  if (auto mixer = mixer_.lock()) {
    mixer->ReadSource(id_, [&](const AudioMixer::SourceState& s) { playing = s.playing && !s.paused && s.clip; });
  }
  return playing;
}

bool AudioSource::IsPaused() const {
  bool paused = false;
  if (auto mixer = mixer_.lock()) mixer->ReadSource(id_, [&](const AudioMixer::SourceState& s) { paused = s.paused; });
  return paused;
}

int AudioSource::OneShotCount() const {
  int count = 0;
  if (auto mixer = mixer_.lock()) {
    mixer->ReadSource(id_, [&](const AudioMixer::SourceState& s) { count = static_cast<int>(s.oneShots.size()); });
  }
  return count;
}

float AudioSource::Time() const {
  float seconds = 0.0f;
  if (auto mixer = mixer_.lock()) {
    mixer->ReadSource(id_, [&](const AudioMixer::SourceState& s) {
      // The position counts frames of the clip, so 22050 frames at 44100 Hz read as 0.5 seconds.
      if (s.clip) seconds = static_cast<float>(s.position / s.clip->SampleRate());
    });
  }
  return seconds;
}

void AudioSource::SetTime(float seconds) {
  if (!clip_ || std::isnan(seconds)) return;
  if (auto mixer = mixer_.lock()) {
    mixer->WithSource(id_, [&](AudioMixer::SourceState& s) {
      if (!s.clip) return;
      // The last frame is the upper limit: with 44100 frames at 44100 Hz, SetTime(2) asks for
      // 88200 and lands on 44099. For an empty clip the max turns -1 into 0, which keeps the
      // bounds of the clamp in order.
      const double last = std::max<double>(0.0, static_cast<double>(s.clip->FrameCount()) - 1.0);
      s.position = std::clamp(static_cast<double>(seconds) * s.clip->SampleRate(), 0.0, last);
    });
  }
}

}  // namespace engine
