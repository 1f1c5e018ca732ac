#pragma once
// The recipe of each game sound; SynthClips renders them. Effects live in EffectRecipes.cpp,
// the music loop in MusicRecipe.cpp.
#include "game/sound/Synthesizer.hpp"

namespace Marrowen {

Recipe ClickRecipe();
Recipe TickRecipe();
Recipe CoinChimeRecipe();
Recipe PushThockRecipe();
Recipe BoardClearRecipe();
Recipe UnlockFanfareRecipe();
Recipe RewardSparkleRecipe();
Recipe GameOverFallRecipe();
Recipe MusicRecipe();

}  // namespace Marrowen
