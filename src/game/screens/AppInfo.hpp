#pragma once
// The app's pages on the stores and on social sites, authored with the scene; the screens open them with the
// platform. Only web links (http or https) are ever opened.
#include <cctype>
#include <string>
#include <string_view>

#include "engine/runtime/Engine.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class AppInfo : public engine::ComponentOf<AppInfo> {
 public:
  static AppInfo* Instance();

  std::string APPSTORE_LINK;
  std::string PLAYSTORE_LINK;
  std::string FACEBOOK_LINK;
  std::string TWITTER_LINK;

  // "http://…" or "https://…" with something after the scheme (letters of the scheme in any case).
  // (Inline: the settings readers check authored links with it without linking the screens.)
  static bool IsWebLink(std::string_view link) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
      if (link.size() <= scheme.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < scheme.size() && same; ++i) {
        same = std::tolower(static_cast<unsigned char>(link[i])) == scheme[i];
      }
      if (same) return true;
    }
    return false;
  }
  // The store page of the platform: the Play store on Android, the App Store on iOS, none elsewhere.
  const std::string* StorePageFor(engine::PlatformKind platform) const;

 protected:
  void OnCreate() override;
};

}  // namespace Marrowen
