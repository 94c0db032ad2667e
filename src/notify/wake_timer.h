#pragma once
// A timer on the host's wall clock: it wakes at a moment even across a suspend, and early when
// the clock is set, so that nothing has to poll.
#include <ctime>
#include <string>

namespace notify {

class WakeTimer {
 public:
  WakeTimer() = default;
  ~WakeTimer();
  WakeTimer(const WakeTimer&) = delete;
  WakeTimer& operator=(const WakeTimer&) = delete;

  // False with a message when the system gives no timer.
  bool Open(std::string& error);
  // The descriptor that becomes readable when the timer fires or the clock is set.
  int Descriptor() const { return fd_; }
  // Wakes at host time `at` (seconds since the epoch), replacing an earlier setting.
  bool WakeAt(std::time_t at, std::string& error);
  // Takes the wake-up, so that the descriptor waits again.
  void Acknowledge();

 private:
  int fd_ = -1;
};

}  // namespace notify
