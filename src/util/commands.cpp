/*
 * Runs the velmaro-util commands on the settings file. Reading goes through shell::ReadSettings
 * and then picks up the file error that reading left. A change of one setting loads every line,
 * replaces the one the table names and saves them all, so the other lines stay as they were. Reset
 * writes the lines of the defaults without reading the file first.
 */
#include "util/commands.h"

#include <cstdio>
#include <string>

#include "platform/files/files.h"
#include "shell/settings.h"
#include "store/io_error.h"
#include "util/setting_table.h"
#include "util/settings_lines.h"
#include "util/user_messages.h"

namespace util {

namespace {
// Replaces one line of the file and keeps the others exactly as they are.
int StoreLine(int index, const std::string& line) {
  SettingsLines settings;
  std::string error;
  if (!LoadSettingsLines(settings, error)) return Fail(error);
  // The index comes from FindSetting and must be a line the loaded file holds.
  settings.lines[index] = line;
  if (!SaveSettingsLines(settings, error)) return Fail(error);
  return kDone;
}
}  // namespace

bool ReadCurrentSettings(shell::Settings& settings, std::string& notice) {
  // Clears any earlier error, so the one taken after reading belongs to this read.
  store::TakeIoError();
  shell::ReadSettings();
  const int error = store::TakeIoError();
  settings = shell::ConfigSettings;
  if (error == platform::kFileNotFound) {
    settings = shell::DefaultSettings();
    notice = "There is no " + std::string(shell::kSettingsFileName) +
             " yet: velmaro writes these defaults when it next starts.";
  } else if (error == platform::kInvalidNumber) {
    // What was read is kept, and the run goes on with a warning.
    notice =
        "Warning: a number line holds something else; velmaro reads that setting and every "
        "later one as 0 or empty until it is set again.";
  } else if (error != 0) {
    notice = "cannot read " + platform::LastFileFailure();
    return false;
  }
  return true;
}

int ShowSettings() {
  shell::Settings settings;
  std::string notice;
  // When reading fails, the notice holds the reason.
  if (!ReadCurrentSettings(settings, notice)) return Fail(notice);
  std::printf("Settings in %s\n", platform::DataPath(shell::kSettingsFileName).c_str());
  if (!notice.empty()) std::printf("%s\n", notice.c_str());
  int number = 0;
  for (const SettingInfo& setting : SettingTable()) {
    // Settings are numbered from 1 in the order of the table.
    std::printf("%3d  %-18s  %-8s  %s\n", ++number, std::string(setting.name).c_str(),
                ShownValue(setting, settings).c_str(), std::string(setting.meaning).c_str());
  }
  return kDone;
}

bool CheckSetting(std::string_view name, std::string_view value, SettingChange& change,
                  std::string& error) {
  change.index = FindSetting(name);
  // FindSetting gives a negative index for an unknown name.
  if (change.index < 0) {
    error = "there is no setting named \"" + std::string(name) + "\"; velmaro-util show lists them";
    return false;
  }
  return CheckValue(SettingTable()[change.index], value, change.line, error);
}

int StoreSetting(const SettingChange& change) { return StoreLine(change.index, change.line); }

int ResetSettings() {
  SettingsLines settings;
  // Every line is replaced by the defaults' lines, so what the file held before does not matter.
  settings.lines = LinesOf(shell::DefaultSettings());
  std::string error;
  if (!SaveSettingsLines(settings, error)) return Fail(error);
  return kDone;
}

// The line goes to wherever FindSetting places "password".
int StorePasswordLine(const std::string& line) { return StoreLine(FindSetting("password"), line); }

}  // namespace util
