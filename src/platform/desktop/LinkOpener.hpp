#pragma once
// Opens web links in the desktop's browser with xdg-open, started directly (no shell ever sees the value)
// and only for http and https links without spaces or control characters.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/WebLink.hpp"

namespace engine {

class LinkOpener {
 public:
  LinkOpener() = default;
  ~LinkOpener();
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  // Starts the browser on the link and does not wait for it; false (with a warning) for a refused value
  // or when xdg-open cannot be started.
  bool Open(const std::string& url);

 private:
  void ReapFinished();
  std::vector<pid_t> children_;
};

}  // namespace engine
