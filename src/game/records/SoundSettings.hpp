#pragma once
// The authored value of SoundManager, with its default: the settings reader fills it from assets/game.json and
// the scene hands it to the component.
#include <cstdint>

namespace Marrowen {

struct SoundSettings {
  std::int32_t maxSimultaneousSounds = 7;  // the most copies of one sound that may play at the same time
};

}  // namespace Marrowen
