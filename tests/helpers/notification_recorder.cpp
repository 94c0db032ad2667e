// A stand-in notification server for tests: owns org.freedesktop.Notifications on the session
// bus and appends each notification to the file named by its argument, one line each:
// milliseconds of wall-clock time, summary and body (newlines as "\n"), separated by tabs.
#include <gio/gio.h>

#include <cstdio>
#include <string>

namespace {

// Introspection data for the two methods this server answers: Notify, with its eight inputs and an
// id out, and GetServerInformation, with four strings out.
constexpr const char* kInterface =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/>"
    "<arg type='i' direction='in'/><arg type='u' direction='out'/></method>"
    "<method name='GetServerInformation'><arg type='s' direction='out'/>"
    "<arg type='s' direction='out'/><arg type='s' direction='out'/>"
    "<arg type='s' direction='out'/></method>"
    "</interface></node>";

FILE* output = nullptr;
// The last id handed out. The pre-increment gives the first notification id 1 and each later one
// the next number.
guint32 lastId = 0;

// Turns each newline into the two characters backslash and n, so a two-line body stays on one line
// of the file. Tabs are left as they are.
std::string OneLine(const char* text) {
  std::string line;
  for (const char* c = text; *c != '\0'; ++c)
    line += *c == '\n' ? std::string("\\n") : std::string(1, *c);
  return line;
}

// Any method other than GetServerInformation is handled as Notify.
void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
            GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
  if (g_strcmp0(method, "GetServerInformation") == 0) {
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(ssss)", "recorder", "velmaro tests", "1", "1.2"));
    return;
  }
  const gchar* summary = nullptr;
  const gchar* body = nullptr;
  // Children 3 and 4 of Notify's arguments are summary and body. "&s" borrows the strings from
  // parameters, so nothing here is freed.
  g_variant_get_child(parameters, 3, "&s", &summary);
  g_variant_get_child(parameters, 4, "&s", &body);
  // g_get_real_time gives microseconds, so dividing by 1000 yields milliseconds.
  std::fprintf(output, "%lld\t%s\t%s\n", static_cast<long long>(g_get_real_time() / 1000),
               OneLine(summary).c_str(), OneLine(body).c_str());
  // Flushing each line lets a test read the file while the recorder is still running.
  std::fflush(output);
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", ++lastId));
}

void OnBus(GDBusConnection* bus, const gchar*, gpointer) {
  static const GDBusInterfaceVTable kCalls = {OnCall, nullptr, nullptr, {}};
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
  g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0],
                                    &kCalls, nullptr, nullptr, nullptr);
  g_dbus_node_info_unref(node);
}

// Called when the name cannot be owned or is lost. Quitting the loop lets main return 0.
void OnLost(GDBusConnection*, const gchar*, gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: notification_recorder FILE\n");
    return 2;
  }
  // Append mode keeps the lines from earlier runs on the same file.
  output = std::fopen(argv[1], "a");
  if (output == nullptr) return 1;
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
                 OnBus, nullptr, OnLost, loop, nullptr);
  g_main_loop_run(loop);
  return 0;
}
