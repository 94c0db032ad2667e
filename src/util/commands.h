#pragma once
// What velmaro-util does; each command returns the exit status.
#include <string>
#include <string_view>

#include "shell/settings.h"

namespace util {

// Refused or failed; wrong arguments have their own status (platform::Arguments).
enum ExitStatus : int { kDone = 0, kFailed = 1 };

int ShowSettings();

struct SettingChange {
  int index = -1;    // the setting's line
  std::string line;  // what the line is to hold
};
// The change that sets the setting named name to value; false with a message for the user when
// there is no such setting or it cannot take the value.
bool CheckSetting(std::string_view name, std::string_view value, SettingChange& change,
                  std::string& error);
int StoreSetting(const SettingChange& change);
// Asks for the new password twice without echo and stores it hashed; an empty one removes it.
int ChangePassword();
int ResetSettings();
// The same, chosen from a menu until the user quits or the input ends.
int RunMenu();

// The settings as velmaro would read them now (the defaults while there is no file), with a
// notice for the user when the file is missing or damaged; false when it cannot be read.
bool ReadCurrentSettings(shell::Settings& settings, std::string& notice);
int StorePasswordLine(const std::string& line);

}  // namespace util
