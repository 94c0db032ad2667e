/*
 * Watches one directory with inotify and reports whether any event names one of the given files,
 * compared without regard to letter case. Start opens a non-blocking descriptor, which the caller
 * polls through Descriptor(). When that descriptor is readable, TakeEvents drains every pending
 * event. The destructor closes the descriptor.
 */
#include "notify/data_watch.h"

#include <strings.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace notify {

DataWatch::~DataWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool DataWatch::Start(const std::string& directory, std::vector<std::string> names,
                      std::string& error) {
  names_ = std::move(names);
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // Written and closed (the program), renamed into place (the tools), made or removed.
  constexpr uint32_t kEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;
  // When inotify_init1 fails, fd_ is negative; when only the watch fails, fd_ stays open until
  // destruction.
  if (fd_ < 0 || ::inotify_add_watch(fd_, directory.c_str(), kEvents) < 0) {
    error = "cannot watch " + directory + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool DataWatch::Watched(std::string_view name) const {
  return std::any_of(names_.begin(), names_.end(), [&](const std::string& watched) {
    // Checking the sizes first makes strncasecmp over name.size() compare whole names, so
    // "HTODO.DAT" never matches a longer name that starts with it.
    return watched.size() == name.size() &&
           ::strncasecmp(watched.data(), name.data(), name.size()) == 0;
  });
}

bool DataWatch::TakeEvents() {
  alignas(inotify_event) char buffer[8192];
  bool changed = false;
  for (;;) {
    // On the non-blocking descriptor, read fails once the queue is empty, which ends the loop with
    // what was found.
    const ssize_t length = ::read(fd_, buffer, sizeof buffer);
    if (length <= 0) return changed;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // The queue overflowed: anything may have changed.
      if ((event->mask & IN_Q_OVERFLOW) != 0) changed = true;
      if (event->len > 0 && Watched(event->name)) changed = true;
      // Each record is the fixed header followed by len bytes of name, so the next record starts
      // after both.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

}  // namespace notify
