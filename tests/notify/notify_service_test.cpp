// velmaro-notify on a private session bus, with a stand-in notification server that records
// what it is sent.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "query/query_fixture.h"
#include "support/headless_session.h"
#include "support/stand_in_program.h"

namespace {

using query_tests::TempDataDir;
using namespace std::chrono_literals;

// Holds one line of the recorder's log, which is tab-separated time, summary and body.
struct Received {
  long long milliseconds = 0;  // wall-clock time of arrival
  std::string summary;
  std::string body;
};

// Splits each line at its first two tabs, and the body takes the rest of the line. A missing log
// yields an empty list, and a time field that is not a number makes std::stoll throw.
std::vector<Received> ReadLog(const std::filesystem::path& log) {
  std::vector<Received> received;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Received notice;
    std::string time;
    std::getline(fields, time, '\t');
    std::getline(fields, notice.summary, '\t');
    std::getline(fields, notice.body);
    notice.milliseconds = std::stoll(time);
    received.push_back(notice);
  }
  return received;
}

// The notifications once there are count of them, or what came by the deadline.
std::vector<Received> AwaitNotifications(const std::filesystem::path& log, size_t count) {
  // Polls every 20 ms for up to 20 s. On timeout it returns fewer entries than asked for, so the
  // caller's size check reports the shortfall.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  std::vector<Received> received;
  while ((received = ReadLog(log)).size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  return received;
}

TEST(NotifyService, RemindsAtStartAnnouncesHoursNoticesNewOnesAndRunsOncePerSession) {
  TempDataDir data;
  query_tests::FillOrganiser(data);
  TempDataDir scratch;
  const auto log = scratch.PathOf("notifications.log");
  const auto pidFile = scratch.PathOf("notify.pid");
  const auto exitFile = scratch.PathOf("notify.exit");
  const auto busFile = scratch.PathOf("bus.address");
  // 70 minutes ahead of 07:49:57: the 9:00 hour is due in three seconds, an 8:00 hour at once.
  testsupport::WriteScript(
      scratch.PathOf("session.sh"),
      "echo \"$DBUS_SESSION_BUS_ADDRESS\" > '" + busFile.string() + "'\n" +
          std::string(NOTIFICATION_RECORDER) + " '" + log.string() + "' &\nrecorder=$!\n" +
          "gdbus wait --session --timeout 10 org.freedesktop.Notifications\n" +
          VELMARO_NOTIFY_BINARY + " --data-dir '" + data.Path().string() +
          "' --date 2024-02-28 --time 07:49:57 --minutes 70 &\n" + "echo $! > '" +
          pidFile.string() + "'\nwait $!\necho $? > '" + exitFile.string() + "'\nkill $recorder\n");
  std::vector<Received> received;
  std::map<std::string, std::vector<uint8_t>> written;
  testsupport::ChildResult second;
  testsupport::ChildOptions options;
  options.deadline = 60s;
  // Runs while the session script is alive. It waits for the reminder and the 9:00 notice, then
  // starts a second notifier on the same bus. Next it has the program write an 8:00 entry and
  // waits for that notice. Finally it stops the first notifier so that its exit status reaches
  // exitFile.
  options.whileRunning = [&](int) {
    received = AwaitNotifications(log, 2);
    ASSERT_EQ(received.size(), 2U);
    // A second notifier, from the autostart entry beside the user service, leaves at once.
    std::ifstream bus(busFile);
    std::string address;
    std::getline(bus, address);
    testsupport::ChildOptions onTheBus;
    onTheBus.environment = {{"DBUS_SESSION_BUS_ADDRESS", address}};
    onTheBus.deadline = 20s;
    second = testsupport::RunChild(
        {VELMARO_NOTIFY_BINARY, "--data-dir", data.Path().string(), "--date", "2024-02-28"},
        onTheBus);
    // Velmaro itself writes an hour at 8:00 meanwhile.
    ASSERT_EQ(testsupport::RunProgram(data,
                                      "key c\nkey Alt+A\nkey Down\nkey Down\nkey Enter\n"
                                      "type Coffee with Ann\nkey Esc\nkey Esc\nkey Esc\n",
                                      {"--date", "2024-02-28", "--time", "07:50"}),
              0);
    // Snapshots every data file right after the program's write, to show at the end that the
    // notifier changed none of them.
    for (const std::string& name : data.FileNames()) written[name] = data.ReadFile(name);
    received = AwaitNotifications(log, 3);
    // Long enough for a repeat to show.
    std::this_thread::sleep_for(300ms);
    std::ifstream pid(pidFile);
    int notifier = 0;
    pid >> notifier;
    ASSERT_GT(notifier, 0);
    ::kill(notifier, SIGTERM);
  };
  // dbus-run-session supplies a session bus of its own for the lifetime of the script.
  const testsupport::ChildResult session = testsupport::RunChild(
      {"/usr/bin/dbus-run-session", "--", "/bin/sh", scratch.PathOf("session.sh").string()},
      options);
  ASSERT_FALSE(session.hung);
  received = ReadLog(log);
  // The session's error output is attached to the failure message to help diagnose a missing
  // notice.
  ASSERT_EQ(received.size(), 3U) << session.errors;
  EXPECT_EQ(received[0].summary, "2/28 - PAY RENT");
  EXPECT_EQ(received[0].body, "landlord");
  EXPECT_EQ(received[1].summary, "9:00 AM");
  EXPECT_EQ(received[1].body, "Review café");
  // Asleep until 07:50:00 on its clock, not told at once.
  EXPECT_GE(received[1].milliseconds - received[0].milliseconds, 1500);
  EXPECT_EQ(received[2].summary, "8:00 AM");
  EXPECT_EQ(received[2].body, "Coffee with Ann");
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.errors, "velmaro-notify: another velmaro-notify serves this session\n");
  std::ifstream exitCode(exitFile);
  std::string code;
  exitCode >> code;
  // "0" shows that the notifier exited normally after SIGTERM.
  EXPECT_EQ(code, "0");
  for (const auto& [name, bytes] : written) EXPECT_EQ(data.ReadFile(name), bytes) << name;
}

}  // namespace
