/*
 * Polls the sharer every frame, so a change shows on the next update; with no sharer the control
 * stays visible.
 */
#include "game/screens/SharingOnly.hpp"

#include "game/share/ScreenshotSharer.hpp"

namespace Marrowen {

void SharingOnly::OnUpdate() {
  const ScreenshotSharer* sharer = ScreenshotSharer::Instance();
  if (engine::Node* node = control.Get()) node->SetActive(!sharer || !sharer->disableSharing);
}

}  // namespace Marrowen
