/*
 * Prepares a tool's run: checks and sets the data directory, then reads the settings file or takes
 * the program's defaults, replacing each value outside its range with the default and adding a
 * note.
 */
#include "exchange/tool_setup.h"

#include <filesystem>

#include "platform/files/files.h"
#include "shell/settings.h"
#include "store/io_error.h"

namespace exchange {

bool UseDataDirectory(const std::string& directory, std::string& error) {
  std::error_code code;
  // The error_code overload keeps a filesystem failure from throwing; such a failure reads as no
  // directory.
  if (!std::filesystem::is_directory(directory, code)) {
    error = "data directory " + directory + " does not exist";
    return false;
  }
  platform::SetDataDirectory(directory);
  return true;
}

DataSettings ReadDataSettings(std::vector<std::string>& notes) {
  shell::Settings settings = shell::DefaultSettings();
  if (shell::SettingsFileExists()) {
    shell::ReadSettings();
    store::TakeIoError();
    settings = shell::ConfigSettings;
  }
  const DataSettings defaults;
  DataSettings data;
  switch (settings.phoneBookKind) {
    case 1:
      data.kind = BookKind::kBusiness;
      break;
    case 2:
      data.kind = BookKind::kPersonal;
      break;
    // Any other kind, such as 0 or 3, falls back to the business book.
    default:
      notes.push_back("hpim.cfg: phone book kind " + std::to_string(settings.phoneBookKind) +
                      " is neither 1 nor 2; taken as 1 (business)");
      data.kind = defaults.kind;
  }
  data.plannerStartHour = settings.plannerStartHour;
  // A start hour of 0 or 24 is replaced by 6, the default.
  if (data.plannerStartHour < 1 || data.plannerStartHour > 23) {
    notes.push_back("hpim.cfg: planner start hour " + std::to_string(settings.plannerStartHour) +
                    " is no hour of the day; taken as " +
                    std::to_string(defaults.plannerStartHour));
    data.plannerStartHour = defaults.plannerStartHour;
  }
  return data;
}

}  // namespace exchange
