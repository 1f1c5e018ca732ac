#pragma once
// Tells the player where a share went, on the screens' toast: the folder a picture was saved in (with a button that
// opens that folder, where the platform can), a download where the browser could not share the file, or a
// failure. A share sheet the device opened needs no word.
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/runtime/DeviceServices.hpp"
#include "engine/scene/Component.hpp"
#include "game/screens/Toast.hpp"

namespace Marrowen {

class ShareToasts : public engine::ComponentOf<ShareToasts> {
 public:
  engine::Handle<Toast> toast;

  void Show(engine::ShareOutcome outcome, const std::string& where);

  // "~/Pictures" for a folder under home, the folder itself otherwise.
  static std::string ShortFolder(const std::string& folder, const char* home);

 protected:
  void OnEnable() override;
  void OnDisable() override { shared_.Reset(); }

 private:
  engine::Subscription shared_;
};

}  // namespace Marrowen
