#pragma once
// Notifications shown by the desktop's notification server, over the session bus.
#include <gio/gio.h>

#include <string>

#include "notify/due_notices.h"

namespace notify {

class DesktopNotifications {
 public:
  DesktopNotifications() = default;
  ~DesktopNotifications();
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  // False with a message when there is no session bus.
  bool Connect(std::string& error);
  // Whether this is the session's only notifier: the login may start one from the autostart
  // entry and another as a user service. False with a message when the bus refuses.
  bool ClaimSession(bool& first, std::string& error);
  // False with a message when no server took the notification.
  bool Show(const Notice& notice, std::string& error);

 private:
  GDBusConnection* bus_ = nullptr;
};

}  // namespace notify
