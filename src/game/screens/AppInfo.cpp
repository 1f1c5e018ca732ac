/*
 * Registers the component as the shared instance on creation and picks the store link for a
 * platform.
 */
#include "game/screens/AppInfo.hpp"

#include "engine/runtime/WebLink.hpp"
#include "game/instances/SharedInstance.hpp"

namespace Marrowen {

AppInfo* AppInfo::Instance() { return SharedInstance<AppInfo>::Get(); }

void AppInfo::OnCreate() { SharedInstance<AppInfo>::Register(*this, DuplicateRemoval::Immediately); }

bool AppInfo::IsWebLink(std::string_view link) { return engine::IsOpenableLink(link); }

// Null means no store for that platform; an unset link still comes back as a pointer to an empty
// string.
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
