#pragma once
// The switch of the premium features (screenshot sharing): one shared instance, kept across scene loads; a
// copy arriving with a reloaded scene removes its node at the end of the frame.
#include "engine/scene/Component.hpp"

namespace Marrowen {

class PremiumFeaturesManager : public engine::ComponentOf<PremiumFeaturesManager> {
 public:
  // The registered instance, or null.
  static PremiumFeaturesManager* Instance();

  bool enablePremiumFeatures = false;

 protected:
  void OnCreate() override;
};

}  // namespace Marrowen
