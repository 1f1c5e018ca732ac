/*
 * Maps each sound to its name, its recipe and its clip field, and renders the whole set with one
 * synthesizer. MakeRecipe serves callers that want a single sound, while MakeDefaultClips calls
 * the recipe functions directly, so a new sound needs an entry in both, as well as in the name and
 * clip switches.
 */
#include "game/sound/SynthClips.hpp"

#include <stdexcept>

#include "game/sound/SynthRecipes.hpp"

namespace Marrowen {

// The names are string literals, so the returned pointer stays valid for the whole run.
const char* SynthSoundName(SynthSound sound) {
  switch (sound) {
    case SynthSound::Click:
      return "click";
    case SynthSound::Tick:
      return "tick";
    case SynthSound::CoinChime:
      return "coinChime";
    case SynthSound::PushThock:
      return "pushThock";
    case SynthSound::BoardClear:
      return "boardClear";
    case SynthSound::UnlockFanfare:
      return "unlockFanfare";
    case SynthSound::RewardSparkle:
      return "rewardSparkle";
    case SynthSound::GameOverFall:
      return "gameOverFall";
    case SynthSound::Music:
      return "music";
  }
  // Reached only by a value that is none of the enumerators, since each of the nine has a case
  // that returns.
  throw std::invalid_argument("Unexpected SynthSound");
}

Recipe MakeRecipe(SynthSound sound) {
  switch (sound) {
    case SynthSound::Click:
      return ClickRecipe();
    case SynthSound::Tick:
      return TickRecipe();
    case SynthSound::CoinChime:
      return CoinChimeRecipe();
    case SynthSound::PushThock:
      return PushThockRecipe();
    case SynthSound::BoardClear:
      return BoardClearRecipe();
    case SynthSound::UnlockFanfare:
      return UnlockFanfareRecipe();
    case SynthSound::RewardSparkle:
      return RewardSparkleRecipe();
    case SynthSound::GameOverFall:
      return GameOverFallRecipe();
    case SynthSound::Music:
      return MusicRecipe();
  }
  throw std::invalid_argument("Unexpected SynthSound");
}

// Returns a reference to the field itself, so it lives no longer than this struct. The clip may be
// null, as the music is after MakeDefaultClips(rate, false).
const engine::AudioClipPtr& SynthClips::Get(SynthSound sound) const {
  switch (sound) {
    case SynthSound::Click:
      return click;
    case SynthSound::Tick:
      return tick;
    case SynthSound::CoinChime:
      return coinChime;
    case SynthSound::PushThock:
      return pushThock;
    case SynthSound::BoardClear:
      return boardClear;
    case SynthSound::UnlockFanfare:
      return unlockFanfare;
    case SynthSound::RewardSparkle:
      return rewardSparkle;
    case SynthSound::GameOverFall:
      return gameOverFall;
    case SynthSound::Music:
      return music;
  }
  throw std::invalid_argument("Unexpected SynthSound");
}

// Renders the sounds one after another on the calling thread, so the call takes as long as all the
// syntheses together.
SynthClips MakeDefaultClips(int sampleRate, bool withMusic) {
  const Synthesizer synth(sampleRate);
  SynthClips clips;
  clips.click = synth.Render(ClickRecipe());
  clips.tick = synth.Render(TickRecipe());
  clips.coinChime = synth.Render(CoinChimeRecipe());
  clips.pushThock = synth.Render(PushThockRecipe());
  clips.boardClear = synth.Render(BoardClearRecipe());
  clips.unlockFanfare = synth.Render(UnlockFanfareRecipe());
  clips.rewardSparkle = synth.Render(RewardSparkleRecipe());
  clips.gameOverFall = synth.Render(GameOverFallRecipe());
  if (withMusic) clips.music = synth.Render(MusicRecipe());
  return clips;
}

}  // namespace Marrowen
