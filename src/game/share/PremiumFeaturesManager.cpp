/*
 * Registers the component as its type's shared instance on creation, which is what Instance then
 * hands to other code.
 */
#include "game/share/PremiumFeaturesManager.hpp"

#include "game/instances/SharedInstance.hpp"

namespace Marrowen {

PremiumFeaturesManager* PremiumFeaturesManager::Instance() { return SharedInstance<PremiumFeaturesManager>::Get(); }

void PremiumFeaturesManager::OnCreate() {
  SharedInstance<PremiumFeaturesManager>::Register(*this, DuplicateRemoval::AtEndOfFrame);
}

}  // namespace Marrowen
