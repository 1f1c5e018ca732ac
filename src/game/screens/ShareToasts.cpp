#include "game/screens/ShareToasts.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/runtime/Engine.hpp"
#include "game/share/ShareUIController.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {

void ShareToasts::OnEnable() {
  shared_ = ShareUIController::Shared.Subscribe(
      [this](engine::ShareOutcome outcome, const std::string& where) { Show(outcome, where); });
}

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
  const bool chinese = GameLanguage::Current() == Language::Chinese;
  switch (outcome) {
    case engine::ShareOutcome::Saved: {
      const std::string folder = std::filesystem::path(where).parent_path().string();
      const std::string text = (chinese ? "已保存到 " : "Saved in ") + ShortFolder(folder, std::getenv("HOME"));
      engine::Engine& engine = GetEngine();
      if (engine.Device().CanOpenFolders()) {
        shown->Show(text, chinese ? "打开文件夹" : "Open folder",
                    [&engine, folder] { engine.Device().OpenFolder(folder); });
      } else {
        shown->Show(text);
      }
      break;
    }
    case engine::ShareOutcome::Downloaded:
      shown->Show(chinese ? "此浏览器无法直接分享，已下载文件" : "Downloaded: this browser cannot share files");
      break;
    case engine::ShareOutcome::Failed:
      shown->Show(chinese ? "分享失败" : "Could not share");
      break;
    case engine::ShareOutcome::SheetOpened:
    case engine::ShareOutcome::Unavailable:
      break;
  }
}

}  // namespace Marrowen
