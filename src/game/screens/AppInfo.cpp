#include "game/screens/AppInfo.hpp"

#include <cctype>

#include "game/flow/SharedInstance.hpp"

namespace Marrowen {

AppInfo* AppInfo::Instance() { return SharedInstance<AppInfo>::Get(); }

void AppInfo::OnCreate() { SharedInstance<AppInfo>::Register(*this, DuplicateRemoval::Immediately); }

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
