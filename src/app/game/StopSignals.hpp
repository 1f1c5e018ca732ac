#pragma once
// SIGINT and SIGTERM ask the run to end as a normal exit does (the store flushed, the summary printed);
// the frame loop asks after each frame. The handler only records the signal; a second signal of the same
// kind, arriving while the run is still winding down, ends the program at once as it would by default.
#include <csignal>

namespace Marrowen {

class StopSignals {
 public:
  // Installs the handlers; the earlier ones come back when this ends.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked the run to stop, or 0.
  int Received() const;
  // The status a run ended by that signal exits with (128 + the signal, as shells report it), or 0.
  int ExitStatus() const;

 private:
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
};

}  // namespace Marrowen
