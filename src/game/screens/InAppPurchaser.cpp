/*
 * Makes the component reachable through Instance by registering it as the shared instance when it
 * is created.
 */
#include "game/screens/InAppPurchaser.hpp"

#include "game/instances/SharedInstance.hpp"

namespace Marrowen {

InAppPurchaser* InAppPurchaser::Instance() { return SharedInstance<InAppPurchaser>::Get(); }

void InAppPurchaser::OnCreate() { SharedInstance<InAppPurchaser>::Register(*this, DuplicateRemoval::Immediately); }

}  // namespace Marrowen
