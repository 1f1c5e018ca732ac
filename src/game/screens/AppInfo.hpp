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

  // A link that may be opened (engine::IsOpenableLink, the one check of links, also run on game.json at
  // build time); an empty one is not set.
  static bool IsWebLink(std::string_view link);
  // The store page of the platform: the Play store on Android, the App Store on iOS, none elsewhere.
  const std::string* StorePageFor(engine::PlatformKind platform) const;

 protected:
  void OnCreate() override;
};

}  // namespace Marrowen
