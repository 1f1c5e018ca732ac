#pragma once
// Opens web links in the desktop's browser with xdg-open, started directly (no shell ever sees the value)
// and only for http and https links without spaces or control characters; and, as an opener of its own (a
// folder is no link), a local folder the game wrote into in the file manager, the same way.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/WebLink.hpp"

namespace platform::desktop {

class LinkOpener {
 public:
  LinkOpener() = default;
  ~LinkOpener();
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  // Starts the browser on the link and does not wait for it; false (with a warning) for a refused value
  // or when xdg-open cannot be started.
  bool Open(const std::string& url);
  // Opens `folder` (an absolute path of an existing folder, without control characters) with xdg-open; false
  // (with a warning) otherwise.
  bool OpenFolder(const std::string& folder);

 private:
  void ReapFinished();
  bool Spawn(const std::string& argument, const char* what);
  std::vector<pid_t> children_;
};

}  // namespace platform::desktop
