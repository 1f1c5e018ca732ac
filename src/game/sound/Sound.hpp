#pragma once
// One sound slot of the sound manager: the clip, and how many copies of it are sounding now.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.hpp"

namespace Marrowen {

struct Sound {
  engine::AudioClipPtr clip;
  std::int32_t simultaneousPlayCount = 0;
};

// A slot may be left empty; slots are shared records, so the count follows the slot wherever it is played.
using SoundSlot = std::shared_ptr<Sound>;

}  // namespace Marrowen
