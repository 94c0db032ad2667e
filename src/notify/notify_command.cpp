/*
 * Turns velmaro-notify's command line into NotifierSettings and starts the notifier. Arguments
 * handles help, version and the data-directory options, and no operands are allowed. SettingsOf
 * checks --minutes, --date and --time, then the data directory is made and selected before
 * RunNotifier. Wrong arguments return through WrongArguments and an unusable directory through
 * Failed, which the usage text gives as exit codes 2 and 1.
 */
#include "notify/notify_command.h"

#include <iostream>
#include <optional>

#include "exchange/tool_setup.h"
#include "notify/notifier.h"
#include "platform/runtime/arguments.h"

namespace notify {

namespace {

constexpr const char* kUsage =
    "Usage: velmaro-notify [--minutes N] [--data-dir DIR | --xdg-data]\n"
    "\n"
    "Shows desktop notifications for Velmaro: today's reminders at start (and at\n"
    "midnight for the new day), and each planner hour that holds text, N minutes\n"
    "before it begins. Sleeps until the next one is due and looks again whenever\n"
    "a data file changes. The data files are only read, never changed.\n"
    "\n"
    "Options:\n"
    "  --minutes N        notice before a planner hour, 0 to 1440 (default 10)\n"
    "  --data-dir DIR     the data directory (default: the current directory)\n"
    "  --xdg-data         the desktop's data directory, $XDG_DATA_HOME/velmaro\n"
    "  --date YYYY-MM-DD  start the clock at this date instead of today\n"
    "  --time HH:MM[:SS]  start the clock at this time instead of now\n"
    "  --help             show this text\n"
    "  --version          show the version\n"
    "\n"
    "Exit status: 0 ended by a signal, 1 no session bus or the data directory\n"
    "unusable, 2 wrong arguments.\n";

// One day's minutes, 1440, is the longest lead allowed.
constexpr int kMostMinutes = 24 * 60;

// "07:50" or "07:49:57" as seconds past midnight.
std::optional<int> SecondOfDay(std::string_view text) {
  // Only "HH:MM" (5 characters) or "HH:MM:SS" (8 characters) is accepted.
  if (text.size() != 5 && text.size() != 8) return std::nullopt;
  if (text[2] != ':' || (text.size() == 8 && text[5] != ':')) return std::nullopt;
  const auto hour = platform::NumberIn(text.substr(0, 2), 0, 23);
  const auto minute = platform::NumberIn(text.substr(3, 2), 0, 59);
  // The ternary yields an optional, so the 0 used for "HH:MM" is a present value and fails only
  // bad seconds.
  const auto second = text.size() == 8 ? platform::NumberIn(text.substr(6, 2), 0, 59) : 0;
  if (!hour || !minute || !second) return std::nullopt;
  // For example, "07:49:57" gives (7 * 60 + 49) * 60 + 57 = 28197.
  return (*hour * 60 + *minute) * 60 + *second;
}

// The settings the command line gives, or a message for a wrong argument.
std::optional<NotifierSettings> SettingsOf(const platform::Arguments& arguments,
                                           std::string& error) {
  NotifierSettings settings;
  if (arguments.Given("--minutes")) {
    const std::string text = arguments.Value("--minutes");
    const auto minutes = platform::NumberIn(text, 0, kMostMinutes);
    if (!minutes) {
      error = "--minutes " + text + ": a number from 0 to " + std::to_string(kMostMinutes);
      return std::nullopt;
    }
    settings.leadMinutes = *minutes;
  }
  // With neither --date nor --time, start stays empty and the clock follows the host.
  if (!arguments.Given("--date") && !arguments.Given("--time")) return settings;
  // Starting from the host's time lets --date alone keep the current time of day, and --time alone
  // keep today's date.
  query::LocalTime start = query::HostNow();
  if (arguments.Given("--date")) {
    const std::string text = arguments.Value("--date");
    const auto day = platform::ParseDate(text);
    if (!day) {
      error = "--date " + text + ": no date YYYY-MM-DD from 1980 to 2099";
      return std::nullopt;
    }
    start.date = *day;
  }
  if (arguments.Given("--time")) {
    const std::string text = arguments.Value("--time");
    const auto second = SecondOfDay(text);
    if (!second) {
      error = "--time " + text + ": no time HH:MM or HH:MM:SS";
      return std::nullopt;
    }
    start.secondOfDay = *second;
  }
  settings.start = start;
  return settings;
}

}  // namespace

int RunNotifyCommand(const std::vector<std::string>& args) {
  platform::Arguments arguments("velmaro-notify",
                                {{"--minutes", true}, {"--date", true}, {"--time", true}});
  // A value here means the command ends already, with that exit code.
  if (const auto ended = arguments.Start(args, kUsage)) return *ended;
  std::string error;
  if (!arguments.CheckOperands({}, error)) return arguments.WrongArguments(error);
  const std::optional<NotifierSettings> settings = SettingsOf(arguments, error);
  if (!settings) return arguments.WrongArguments(error);
  // The desktop's directory is made when missing, so that the service started at login has
  // something to watch before Velmaro first runs.
  if (!arguments.MakeDesktopDataDirectory(error) ||
      !exchange::UseDataDirectory(arguments.DataDirectory(), error)) {
    return arguments.Failed(error);
  }
  return RunNotifier(*settings);
}

}  // namespace notify
