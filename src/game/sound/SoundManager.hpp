#pragma once
// The one place that plays audio: the music, every effect, and the player's music and sound choices.
// Each effect slot allows a few overlapping copies, each extra copy quieter than the last.
#include <cstdint>

#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Task.hpp"
#include "engine/scene/Component.hpp"
#include "game/records/PreferenceKeys.hpp"
#include "game/records/SoundSettings.hpp"
#include "game/sound/Sound.hpp"
#include "game/sound/SynthClips.hpp"

namespace Marrowen {

enum class PlayingState : std::int32_t { Playing = 0, Paused = 1, Stopped = 2 };

class SoundManager : public engine::ComponentOf<SoundManager>, public SoundSettings {
 public:
  static constexpr const char* MUSIC_PREFERENCE = PreferenceKeys::kMusic;
  static constexpr const char* SOUND_PREFERENCE = PreferenceKeys::kSound;

  static SoundManager* Instance();
  static inline engine::Event<bool> MusicStatusChanged;
  static inline engine::Event<bool> SoundStatusChanged;

  SoundSlot background, clickSound, gameOver, tick, rewarded, unlock, oneMoveSuccess, oneBoardClear, earnedCoin;
  engine::Handle<engine::AudioPlayer> bgmSource;
  engine::Handle<engine::AudioPlayer> sfxSource;
  engine::Handle<engine::AudioPlayer> specialSfxSource;  // may be absent

  PlayingState MusicState() const { return musicState_; }

  // The click of a button press: clickSound at the defaults on the shared instance; nothing without one.
  static void ButtonClickSound();

  void PlaySound(const SoundSlot& sound, bool isSpecialSound = false, bool autoScaleVolume = true,
                 float maxVolumeScale = 1.0f);
  // The frame task behind PlaySound; starting it on this component does the same.
  engine::Task CRPlaySound(SoundSlot sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale);

  void PlayMusic(const Sound& music, bool loop);
  // Puts the clip into the music slot (made later than the others); music meant to be playing starts with it.
  void SetMusicClip(engine::AudioClipPtr clip);
  // Puts the effects' clips into their slots (made later than the slots where there is no thread for them); the
  // slots stay the same records, so the counts of copies sounding are kept. The music's clip is not touched.
  void SetEffectClips(const SynthClips& clips);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();

  bool IsMusicOff() const;
  bool IsSoundOff() const;
  void SetMusicOn(bool isOn);
  void SetSoundOn(bool isOn);
  void ToggleMusic();
  void ToggleSound();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  PlayingState musicState_ = PlayingState::Stopped;
  bool musicLoops_ = true;
};

}  // namespace Marrowen
