#include "platform/processes/termination.h"

#include <signal.h>

#include <csignal>

namespace platform {

namespace {
constexpr int kSignals[] = {SIGTERM, SIGINT};

volatile std::sig_atomic_t requests = 0;
struct sigaction found[2];  // the handlers in place before, by kSignals' order

void OnTermination(int signal);

void Install(int signal) {
  struct sigaction action {};
  action.sa_handler = OnTermination;
  // No SA_RESTART: a blocking call returns, so that the waiting code sees the request.
  action.sa_flags = 0;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

void OnTermination(int signal) {
  requests = requests + 1;
  const struct sigaction& before = found[signal == SIGTERM ? 0 : 1];
  if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler != SIG_DFL &&
      before.sa_handler != SIG_IGN) {
    before.sa_handler(signal);
    // That handler may have put itself back in this one's place.
    Install(signal);
  }
}
}  // namespace

void InstallTerminationHandlers() {
  for (int i = 0; i < 2; ++i) {
    struct sigaction before {};
    ::sigaction(kSignals[i], nullptr, &before);
    // A signal the starter chose to ignore (a job in the background) stays ignored.
    if (before.sa_handler == SIG_IGN) continue;
    if (before.sa_handler != OnTermination) found[i] = before;
    Install(kSignals[i]);
  }
}

int TerminationRequests() { return requests; }

}  // namespace platform
