/*
 * Plays effects as short tasks that count the overlapping copies of each slot, and drives one
 * music source through the states playing, paused and stopped. The music state records what is
 * wanted rather than what is heard, so music started before its clip exists begins once
 * SetMusicClip brings the clip. The on/off choices live in the preferences: the setters store
 * them, mute the sources and raise an event on a change, and OnStart runs the setters once to
 * bring the sources in line.
 */
#include "game/sound/SoundManager.hpp"

#include <utility>

#include "engine/runtime/Engine.hpp"
#include "game/instances/SharedInstance.hpp"

namespace Marrowen {

namespace {

// Counts one sounding copy of a slot for as long as its play task lives, so that a task stopped early
// (its node deactivated or destroyed) still gives the copy back.
class CountedCopy {
 public:
  // The slot must not be null. Holding the shared pointer keeps its record alive until the
  // destructor has lowered the count.
  explicit CountedCopy(SoundSlot sound) : sound_(std::move(sound)) { ++sound_->simultaneousPlayCount; }
  ~CountedCopy() { --sound_->simultaneousPlayCount; }
  CountedCopy(const CountedCopy&) = delete;
  CountedCopy& operator=(const CountedCopy&) = delete;

 private:
  SoundSlot sound_;
};

}  // namespace

SoundManager* SoundManager::Instance() { return SharedInstance<SoundManager>::Get(); }

void SoundManager::OnCreate() { SharedInstance<SoundManager>::Register(*this, DuplicateRemoval::Immediately); }

// Each setter writes back the value just read, so the sources get their mute state while a stored
// 0 or 1 raises no event.
void SoundManager::OnStart() {
  SetMusicOn(!IsMusicOff());
  SetSoundOn(!IsSoundOff());
}

void SoundManager::PlaySound(const SoundSlot& sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale) {
  StartTask(CRPlaySound(sound, isSpecialSound, autoScaleVolume, maxVolumeScale));
}

// The slot is taken by value because the task goes on after the call that started it has returned.
engine::Task SoundManager::CRPlaySound(SoundSlot sound, bool isSpecialSound, bool autoScaleVolume,
                                       float maxVolumeScale) {
  // An empty slot or a slot without a clip plays nothing.
  if (!sound || !sound->clip) co_return;
  if (sound->simultaneousPlayCount >= maxSimultaneousSounds) co_return;
  // Read before this copy is counted: the first copy plays at maxVolumeScale, and with two already
  // sounding the third plays at a third of it.
  const std::int32_t overlapping = sound->simultaneousPlayCount;
  const CountedCopy counted(sound);
  float volume = maxVolumeScale;
  if (autoScaleVolume && overlapping >= 0) volume = maxVolumeScale / static_cast<float>(overlapping + 1);
  engine::AudioPlayer* source = isSpecialSound && specialSfxSource ? specialSfxSource.Get() : sfxSource.Get();
  if (source) source->Source().PlayOneShot(sound->clip, volume);
  // The copy gives its place back after 70% of the clip: a 1 s clip counts for 0.7 s, though its
  // tail may still be heard.
  co_await engine::WaitForSeconds(0.7 * sound->clip->Length());
}

void SoundManager::ButtonClickSound() {
  if (SoundManager* manager = Instance()) manager->PlaySound(manager->clickSound);
}

void SoundManager::PlayMusic(const Sound& music, bool loop) {
  if (auto* source = bgmSource.Get()) {
    source->Source().SetClip(music.clip);
    source->Source().SetLoop(loop);
    source->Source().Play();
  }
  // Recorded even without a source or a clip, since SetMusicClip relies on both values to start
  // the music later.
  musicLoops_ = loop;
  musicState_ = PlayingState::Playing;
}

// Wanted music starts from the new clip with the remembered loop flag, paused music only has its
// clip exchanged, and stopped music leaves the clip waiting in the slot.
void SoundManager::SetMusicClip(engine::AudioClipPtr clip) {
  if (!background) background = std::make_shared<Sound>();
  background->clip = std::move(clip);
  if (musicState_ == PlayingState::Playing) {
    PlayMusic(*background, musicLoops_);
  } else if (musicState_ == PlayingState::Paused) {
    if (auto* source = bgmSource.Get()) source->Source().SetClip(background->clip);
  }
}

void SoundManager::SetEffectClips(const SynthClips& clips) {
  const auto put = [](SoundSlot& slot, const engine::AudioClipPtr& clip) {
    if (!slot) slot = std::make_shared<Sound>();
    slot->clip = clip;
  };
  put(clickSound, clips.click);
  put(gameOver, clips.gameOverFall);
  put(tick, clips.tick);
  put(rewarded, clips.rewardSparkle);
  put(unlock, clips.unlockFanfare);
  put(oneMoveSuccess, clips.pushThock);
  put(oneBoardClear, clips.boardClear);
  put(earnedCoin, clips.coinChime);
}

void SoundManager::StopMusic() {
  if (auto* source = bgmSource.Get()) source->Source().Stop();
  musicState_ = PlayingState::Stopped;
}

void SoundManager::PauseMusic() {
  if (musicState_ != PlayingState::Playing) return;
  if (auto* source = bgmSource.Get()) source->Source().Pause();
  musicState_ = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
  if (musicState_ != PlayingState::Paused) return;
  if (auto* source = bgmSource.Get()) source->Source().UnPause();
  musicState_ = PlayingState::Playing;
}

bool SoundManager::IsMusicOff() const { return GetEngine().Prefs().GetInt(MUSIC_PREFERENCE, 1) == 0; }

bool SoundManager::IsSoundOff() const { return GetEngine().Prefs().GetInt(SOUND_PREFERENCE, 1) == 0; }

void SoundManager::SetMusicOn(bool isOn) {
  auto& prefs = GetEngine().Prefs();
  const int last = prefs.GetInt(MUSIC_PREFERENCE, 1);
  const int stored = isOn ? 1 : 0;
  prefs.SetInt(MUSIC_PREFERENCE, stored);
  if (auto* source = bgmSource.Get()) source->Source().SetMute(!isOn);
  // Raised last, so a listener that asks IsMusicOff already gets the new value.
  if (last != stored) MusicStatusChanged.Raise(isOn);
}

void SoundManager::SetSoundOn(bool isOn) {
  auto& prefs = GetEngine().Prefs();
  const int last = prefs.GetInt(SOUND_PREFERENCE, 1);
  const int stored = isOn ? 1 : 0;
  prefs.SetInt(SOUND_PREFERENCE, stored);
  if (auto* source = sfxSource.Get()) source->Source().SetMute(!isOn);
  if (auto* source = specialSfxSource.Get()) source->Source().SetMute(!isOn);
  if (last != stored) SoundStatusChanged.Raise(isOn);
}

// Turning the music off pauses it as well as muting it, and turning it on resumes it. Stopped
// music stays stopped either way; only the preference and the mute change.
void SoundManager::ToggleMusic() {
  if (IsMusicOff()) {
    SetMusicOn(true);
    if (musicState_ == PlayingState::Paused) ResumeMusic();
  } else {
    SetMusicOn(false);
    if (musicState_ == PlayingState::Playing) PauseMusic();
  }
}

void SoundManager::ToggleSound() { SetSoundOn(IsSoundOff()); }

}  // namespace Marrowen
