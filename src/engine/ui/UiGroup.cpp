#include "engine/ui/UiGroup.hpp"

#include "engine/runtime/Engine.hpp"

namespace engine {

void UiGroup::OnDisable() {
  // Only a group that was seen fades out (not one switched off as the scene is built).
  if (shown_) hiddenAt_ = GetEngine().GetTime().RealTime();
}

}  // namespace engine
