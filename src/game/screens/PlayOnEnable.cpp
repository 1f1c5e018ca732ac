/*
 * Starts the named state in OnEnable; without an Animator nothing happens.
 */
#include "game/screens/PlayOnEnable.hpp"

#include "engine/ui/Animator.hpp"

namespace Marrowen {

void PlayOnEnable::OnEnable() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->Play(state);
}

}  // namespace Marrowen
