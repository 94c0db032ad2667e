/*
 * Builds SyncSettings in two passes: TakeSyncArguments copies what the command line gave, then
 * ReadSyncConfig reads NAME = VALUE lines from the config file in the data directory and fills
 * only what is still unset, so a value given on the command line is kept. Relative paths from the
 * file are resolved against the data directory.
 */
#include "sync/sync_settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "exchange/text_lines.h"

namespace syncing {

namespace {

namespace fs = std::filesystem;

// Splits on whitespace and then on commas, dropping empty pieces: "a, b c,,d" gives a, b, c and d.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  std::istringstream in(text);
  while (in >> word) {
    std::string part;
    std::istringstream parts(word);
    while (std::getline(parts, part, ',')) {
      if (!part.empty()) words.push_back(part);
    }
  }
  return words;
}

// IsYes and IsNo compare exactly, so "Yes" matches neither and makes ReadSyncConfig fail.
bool IsYes(const std::string& value) {
  return value == "yes" || value == "true" || value == "on" || value == "1";
}

bool IsNo(const std::string& value) {
  return value == "no" || value == "false" || value == "off" || value == "0";
}

// With directory "/data": "cal" gives "/data/cal", "/srv/cal" stays as it is, and "~/cal" with
// HOME "/home/u" gives "/home/u/cal".
std::string Resolved(const std::string& value, const std::string& directory) {
  if (value.starts_with("~/")) {
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / value.substr(2)).string();
  }
  const fs::path path(value);
  return path.is_absolute() ? value : (fs::path(directory) / path).string();
}

}  // namespace

std::vector<platform::OptionRule> SyncOptionRules() {
  return {{"--calendar", true},
          {"--contacts", true},
          {"--vdirsyncer"},
          {"--vdirsyncer-config", true},
          {"--pair", true}};
}

bool TakeSyncArguments(const platform::Arguments& arguments, SyncSettings& settings,
                       std::string& error) {
  // No operands are allowed, so any operand makes this fail with error set.
  if (!arguments.CheckOperands({}, error)) return false;
  settings.dataDirectory = arguments.DataDirectory();
  settings.calendar = arguments.Value("--calendar");
  settings.contacts = arguments.Value("--contacts");
  settings.vdirsyncer = arguments.Given("--vdirsyncer");
  settings.vdirsyncerConfig = arguments.Value("--vdirsyncer-config");
  settings.pairs = arguments.Values("--pair");
  return true;
}

bool ReadSyncConfig(SyncSettings& settings, std::string& error) {
  const fs::path path = fs::path(settings.dataDirectory) / kConfigFileName;
  std::ifstream in(path);
  // A missing or unreadable file is not an error; the settings stay as the command line left them.
  if (!in) return true;  // none: the command line says it all
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before the skip tests, so blank and comment lines still advance the line number
    // quoted in messages.
    ++number;
    line = exchange::Trim(line);
    // Only a trimmed line that begins with # is a comment; a # after a value stays part of the
    // value.
    if (line.empty() || line.starts_with("#")) continue;
    // The split is at the first '=', so the value itself may contain '='.
    const size_t equals = line.find('=');
    const std::string where = path.string() + ":" + std::to_string(number) + ": ";
    if (equals == std::string::npos) {
      error = where + "not NAME = VALUE";
      return false;
    }
    const std::string name = exchange::Trim(line.substr(0, equals));
    const std::string value = exchange::Trim(line.substr(equals + 1));
    if (name == "calendar" || name == "contacts" || name == "vdirsyncer-config") {
      std::string& target = name == "calendar"   ? settings.calendar
                            : name == "contacts" ? settings.contacts
                                                 : settings.vdirsyncerConfig;
      // Only an empty target is filled: a command-line value is kept, and when the file names the
      // same setting twice, the first line wins.
      if (target.empty()) target = Resolved(value, settings.dataDirectory);
    } else if (name == "vdirsyncer") {
      if (!IsYes(value) && !IsNo(value)) {
        error = where + "vdirsyncer is yes or no, not ";
        error += value;
        return false;
      }
      // Combined with OR, so the file can switch vdirsyncer on, but a "no" there never cancels
      // --vdirsyncer; the value is still checked first so that a typo is reported.
      settings.vdirsyncer = settings.vdirsyncer || IsYes(value);
    } else if (name == "pairs") {
      // Any --pair on the command line replaces the whole list; otherwise the first pairs line
      // sets it.
      if (settings.pairs.empty()) settings.pairs = Words(value);
    } else {
      error = where + "unknown setting ";
      error += name;
      return false;
    }
  }
  return true;
}

}  // namespace syncing
