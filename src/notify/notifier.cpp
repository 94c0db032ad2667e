/*
 * Runs the notifier on a GLib main loop. Start connects to the bus, steps aside when another
 * notifier already holds the session name, opens the wake timer and the directory watch, and does
 * a first Look. Run waits on the timer's and the watch's descriptors and on the end signals. Each
 * wake, or each change to a watched file, calls Look: it rereads the data files, sends the due
 * notices, remembers their keys and sets the timer for the next one. A failing Look ends the loop
 * with exit code 1.
 */
#include "notify/notifier.h"

#include <glib-unix.h>
#include <glib.h>

#include <csignal>
#include <map>

#include "notify/data_watch.h"
#include "notify/desktop_notifications.h"
#include "notify/due_notices.h"
#include "notify/program_clock.h"
#include "notify/wake_timer.h"
#include "platform/files/files.h"
#include "platform/runtime/arguments.h"
#include "query/calendar_files.h"
#include "query/data_files.h"

namespace notify {

namespace {

constexpr std::string_view kProgram = "velmaro-notify";

class Notifier {
 public:
  explicit Notifier(const NotifierSettings& settings)
      : leadMinutes_(settings.leadMinutes), clock_(settings.start) {}

  // False with a message, or with none when another notifier serves the session.
  bool Start(std::string& error) {
    const std::string& directory = platform::DataDirectory();
    bool first = false;
    if (!notifications_.Connect(error) || !notifications_.ClaimSession(first, error)) return false;
    // Returns with error still empty, which RunNotifier reads as another notifier serving the
    // session.
    if (!first) return false;
    if (!timer_.Open(error) ||
        !watch_.Start(directory,
                      {std::string(query::kPlannerFile), std::string(query::kAppointmentFile),
                       std::string(query::kReminderFile), "hpim.cfg"},
                      error)) {
      return false;
    }
    return Look(error);
  }

  int Run() {
    loop_ = g_main_loop_new(nullptr, FALSE);
    // Both sources and the signal handlers receive this; the Notifier lives on RunNotifier's stack
    // for the whole of Run.
    g_unix_fd_add(timer_.Descriptor(), G_IO_IN, &Notifier::OnTimer, this);
    g_unix_fd_add(watch_.Descriptor(), G_IO_IN, &Notifier::OnChange, this);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
      g_unix_signal_add(signal, &Notifier::OnEnd, this);
    g_main_loop_run(loop_);
    g_main_loop_unref(loop_);
    return failed_ ? 1 : 0;
  }

 private:
  // Sends what is due now and sets the timer for what comes next.
  bool Look(std::string& error) {
    std::vector<std::string> notes;
    const query::CalendarFiles files = query::ReadCalendarFiles(notes);
    // A damaged file is named once, not at every look.
    if (notes != notes_) {
      for (const std::string& note : notes) platform::ReportNote(kProgram, note);
      notes_ = notes;
    }
    const query::LocalTime now = clock_.Now();
    const Schedule schedule = DueNotices(files.Sources(), now, leadMinutes_, sent_);
    for (const Notice& notice : schedule.due) {
      std::string failure;
      if (!notifications_.Show(notice, failure)) platform::ReportNote(kProgram, failure);
      // A key is recorded even when Show failed, so that a failed notice is not sent again at
      // every later look.
      sent_[notice.key] = now.date;
    }
    // Keys sent more than two days ago are dropped: one sent on the 10th goes at a look on the
    // 13th, since 3 > 2.
    std::erase_if(
        sent_, [&](const auto& entry) { return query::DaysBetween(entry.second, now.date) > 2; });
    // schedule.next is in the program clock's time; HostTimeAt turns it into the host time the
    // timer needs.
    return timer_.WakeAt(clock_.HostTimeAt(schedule.next), error);
  }

  void LookOrEnd() {
    std::string error;
    if (Look(error)) return;
    platform::ReportNote(kProgram, error);
    failed_ = true;
    g_main_loop_quit(loop_);
  }

  static gboolean OnTimer(gint, GIOCondition, gpointer self) {
    auto* notifier = static_cast<Notifier*>(self);
    notifier->timer_.Acknowledge();
    notifier->LookOrEnd();
    return G_SOURCE_CONTINUE;
  }

  static gboolean OnChange(gint, GIOCondition, gpointer self) {
    auto* notifier = static_cast<Notifier*>(self);
    // Events about files that are not watched are drained without a look.
    if (notifier->watch_.TakeEvents()) notifier->LookOrEnd();
    return G_SOURCE_CONTINUE;
  }

  static gboolean OnEnd(gpointer self) {
    g_main_loop_quit(static_cast<Notifier*>(self)->loop_);
    return G_SOURCE_CONTINUE;
  }

  int leadMinutes_;
  ProgramClock clock_;
  DesktopNotifications notifications_;
  WakeTimer timer_;
  DataWatch watch_;
  std::map<std::string, platform::Date> sent_;  // keys of the notices sent, by the day sent
  std::vector<std::string> notes_;
  GMainLoop* loop_ = nullptr;
  bool failed_ = false;
};

}  // namespace

// An empty error means another notifier serves the session, which counts as success with exit code
// 0.
int RunNotifier(const NotifierSettings& settings) {
  Notifier notifier(settings);
  std::string error;
  if (!notifier.Start(error)) {
    if (error.empty()) {
      platform::ReportNote(kProgram, "another velmaro-notify serves this session");
      return 0;
    }
    platform::ReportNote(kProgram, error);
    return 1;
  }
  return notifier.Run();
}

}  // namespace notify
