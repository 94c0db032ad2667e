/*
 * Talks to the session bus through GIO. Connect takes the bus connection, which the destructor
 * releases. ClaimSession asks the bus daemon for a well-known name, to learn whether this process
 * is the first notifier. Show sends one notice to the notification server's Notify method. Connect
 * must succeed before the other two, since both call over bus_. Each call waits at most
 * kCallTimeoutMs, and a failure comes back as the GError's message.
 */
#include "notify/desktop_notifications.h"

#include <memory>

namespace notify {

namespace {
// A server that does not answer within this time is taken as gone.
constexpr int kCallTimeoutMs = 5000;

std::string Escaped(const std::string& text) {
  // Servers may read the body as markup, where "&" and "<" would be taken for tags.
  const std::unique_ptr<gchar, decltype(&g_free)> escaped(g_markup_escape_text(text.c_str(), -1),
                                                          g_free);
  // The returned std::string is built from the escaped text before the unique_ptr frees that
  // buffer.
  return escaped.get();
}

// Takes ownership of error: copies its message, then frees it.
std::string TakeMessage(GError* error) {
  std::string message = error->message;
  g_error_free(error);
  return message;
}
}  // namespace

DesktopNotifications::~DesktopNotifications() {
  if (bus_ != nullptr) g_object_unref(bus_);
}

bool DesktopNotifications::Connect(std::string& error) {
  GError* failure = nullptr;
  bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
  if (bus_ == nullptr) error = "no session bus: " + TakeMessage(failure);
  return bus_ != nullptr;
}

bool DesktopNotifications::ClaimSession(bool& first, std::string& error) {
  // With queueing off, a second caller is refused at once instead of waiting in line for the name;
  // only reply 1 means this process now owns it.
  constexpr guint32 kDoNotQueue = 4;
  constexpr guint32 kPrimaryOwner = 1;
  GError* failure = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", "org.velmaro.Notifier", kDoNotQueue), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &failure);
  if (reply == nullptr) {
    error = "cannot claim the notifier's bus name: " + TakeMessage(failure);
    return false;
  }
  guint32 answer = 0;
  g_variant_get(reply, "(u)", &answer);
  g_variant_unref(reply);
  // Any other reply still returns true, with first false, so that the caller can step aside
  // quietly.
  first = answer == kPrimaryOwner;
  return true;
}

bool DesktopNotifications::Show(const Notice& notice, std::string& error) {
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                        g_variant_new_string("org.velmaro.Velmaro"));
  g_variant_builder_add(&hints, "{sv}", "category", g_variant_new_string("x-velmaro.reminder"));
  const std::string body = Escaped(notice.body);
  GError* failure = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      bus_, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
      "org.freedesktop.Notifications", "Notify",
      g_variant_new("(susssasa{sv}i)", "Velmaro", 0U, "org.velmaro.Velmaro", notice.summary.c_str(),
                    body.c_str(), &actions, &hints, -1),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &failure);
  if (reply == nullptr) {
    error = "notification \"" + notice.summary + "\" not shown: " + TakeMessage(failure);
    return false;
  }
  // The notification id in the reply is not needed.
  g_variant_unref(reply);
  return true;
}

}  // namespace notify
