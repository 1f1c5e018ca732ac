#include "StopSignals.hpp"

namespace Marrowen {

namespace {

// A signal handler can reach nothing but static storage, and may do nothing but store a flag there.
volatile std::sig_atomic_t receivedSignal = 0;

extern "C" void RecordStopSignal(int signal) { receivedSignal = signal; }

void Install(int signal, struct sigaction& previous) {
  struct sigaction action {};
  action.sa_handler = RecordStopSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESETHAND: the next one of the kind is handled by default, so a run that hangs still ends.
  // SA_RESTART: the system calls of the frame loop (sleeps, reads) go on as if nothing happened.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(signal, &action, &previous);
}

}  // namespace

// Installed before the window opens: SDL then keeps its own handlers out, as it does whenever a program has
// installed some.
StopSignals::StopSignals() {
  receivedSignal = 0;
  Install(SIGINT, previousInterrupt_);
  Install(SIGTERM, previousTerminate_);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  sigaction(SIGTERM, &previousTerminate_, nullptr);
}

int StopSignals::Received() const { return receivedSignal; }

int StopSignals::ExitStatus() const { return receivedSignal != 0 ? 128 + receivedSignal : 0; }

}  // namespace Marrowen
