/*
 * Shares one AppInfo through SharedInstance, registered on creation, and answers whether a string
 * is a web link and which store page fits a platform.
 */
#include "game/screens/AppInfo.hpp"

#include <cctype>

#include "game/flow/SharedInstance.hpp"

namespace Marrowen {

AppInfo* AppInfo::Instance() { return SharedInstance<AppInfo>::Get(); }

void AppInfo::OnCreate() { SharedInstance<AppInfo>::Register(*this, DuplicateRemoval::Immediately); }

bool AppInfo::IsWebLink(std::string_view link) {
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

// The pointer leads into this component and must not outlive it; a page left empty still comes
// back non-null.
const std::string* AppInfo::StorePageFor(engine::PlatformKind platform) const {
  switch (platform) {
    case engine::PlatformKind::Android:
      return &PLAYSTORE_LINK;
    case engine::PlatformKind::IPhone:
      return &APPSTORE_LINK;
    default:
      return nullptr;
  }
}

}  // namespace Marrowen
