#pragma once
// The game's sounds, made at start-up by the synthesiser. One named recipe per sound; the sound manager's
// slots take them as follows:
//   background -> music          clickSound -> click        tick -> tick
//   earnedCoin -> coinChime      oneMoveSuccess -> pushThock oneBoardClear -> boardClear
//   unlock -> unlockFanfare      rewarded -> rewardSparkle   gameOver -> gameOverFall
#include <array>

#include "game/sound/Synthesizer.hpp"

namespace Marrowen {

enum class SynthSound {
  Click,
  Tick,
  CoinChime,
  PushThock,
  BoardClear,
  UnlockFanfare,
  RewardSparkle,
  GameOverFall,
  Music
};

constexpr std::array<SynthSound, 9> kAllSynthSounds = {
    SynthSound::Click,         SynthSound::Tick,         SynthSound::CoinChime,
    SynthSound::PushThock,     SynthSound::BoardClear,   SynthSound::UnlockFanfare,
    SynthSound::RewardSparkle, SynthSound::GameOverFall, SynthSound::Music};

// "click", "tick", "coinChime", "pushThock", "boardClear", "unlockFanfare", "rewardSparkle", "gameOverFall", "music"
const char* SynthSoundName(SynthSound sound);

// The recipe of one sound (also the clip's name). Music is the only looping one: a calm 12 s phrase.
Recipe MakeRecipe(SynthSound sound);

struct SynthClips {
  engine::AudioClipPtr click;
  engine::AudioClipPtr tick;
  engine::AudioClipPtr coinChime;
  engine::AudioClipPtr pushThock;
  engine::AudioClipPtr boardClear;
  engine::AudioClipPtr unlockFanfare;
  engine::AudioClipPtr rewardSparkle;
  engine::AudioClipPtr gameOverFall;
  engine::AudioClipPtr music;  // loops seamlessly; play it with loop on

  const engine::AudioClipPtr& Get(SynthSound sound) const;
};

// Renders every sound at the mixer's rate (pass AudioMixer::SampleRate()); without the music (left null)
// when `withMusic` is false, for a LateMusic to make after the first frame.
SynthClips MakeDefaultClips(int sampleRate, bool withMusic = true);

}  // namespace Marrowen
