#include "notify/wake_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace notify {

WakeTimer::~WakeTimer() {
  if (fd_ >= 0) ::close(fd_);
}

bool WakeTimer::Open(std::string& error) {
  fd_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd_ < 0) error = std::string("cannot make a timer: ") + std::strerror(errno);
  return fd_ >= 0;
}

bool WakeTimer::WakeAt(std::time_t at, std::string& error) {
  itimerspec when{};
  when.it_value.tv_sec = at;
  // Zero would disarm the timer; a moment already past fires at once.
  if (when.it_value.tv_sec <= 0) when.it_value.tv_nsec = 1;
  if (::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) != 0) {
    error = std::string("cannot set the timer: ") + std::strerror(errno);
    return false;
  }
  return true;
}

void WakeTimer::Acknowledge() {
  uint64_t expirations = 0;
  // ECANCELED (the clock was set) and EAGAIN leave nothing to take; either way the caller
  // sets the timer again.
  [[maybe_unused]] const ssize_t read = ::read(fd_, &expirations, sizeof expirations);
}

}  // namespace notify
