/*
 * Hears each share's outcome from ShareUIController::Shared while enabled, and Show picks the
 * toast for it. ShortFolder shortens only the path on display; the device is given the full one.
 */
#include "game/screens/ShareToasts.hpp"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/runtime/Engine.hpp"
#include "game/share/ShareUIController.hpp"
#include "game/texts/GameTexts.hpp"

namespace Marrowen {

void ShareToasts::OnEnable() {
  shared_ = ShareUIController::Shared.Subscribe(
      [this](engine::ShareOutcome outcome, const std::string& where) { Show(outcome, where); });
}

// Compares whole path parts, without touching the disk: with home /home/me, /home/me/Pictures
// becomes ~/Pictures, while /home/me2 comes out as ../me2 and is returned unchanged. Home itself
// gives ".", shown as "~". With no home set, the folder is returned as it is.
std::string ShareToasts::ShortFolder(const std::string& folder, const char* home) {
  if (!home || !*home) return folder;
  const std::filesystem::path base = std::filesystem::path(home).lexically_normal();
  const std::filesystem::path relative = std::filesystem::path(folder).lexically_normal().lexically_relative(base);
  if (relative.empty() || *relative.begin() == "..") return folder;
  return relative == "." ? std::string("~") : "~/" + relative.string();
}

void ShareToasts::Show(engine::ShareOutcome outcome, const std::string& where) {
  Toast* shown = toast.Get();
  if (!shown) return;
  switch (outcome) {
    case engine::ShareOutcome::Saved: {
      const std::string folder = std::filesystem::path(where).parent_path().string();
      std::string text = Tr("share.savedIn").Now() + " " + ShortFolder(folder, std::getenv("HOME"));
      engine::Engine& engine = GetEngine();
      if (engine.Device().CanOpenFolders()) {
        // The button may be pressed long after this function has returned, so the folder is
        // captured by value.
        shown->Show(std::move(text), Tr("share.openFolder").Now(),
                    [&engine, folder] { engine.Device().OpenFolder(folder); });
      } else {
        shown->Show(std::move(text));
      }
      break;
    }
    case engine::ShareOutcome::Downloaded:
      shown->ShowText("share.downloaded");
      break;
    case engine::ShareOutcome::Failed:
      shown->ShowText("share.failed");
      break;
    case engine::ShareOutcome::SheetOpened:
    case engine::ShareOutcome::Unavailable:
      break;
  }
}

}  // namespace Marrowen
