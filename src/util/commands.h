#pragma once
// What velmaro-util does; each command returns the exit status.
#include <string>
#include <string_view>

#include "shell/settings.h"

namespace util {

enum ExitStatus : int { kDone = 0, kFailed = 1, kRefused = 2 };

int ShowSettings();
int SetSetting(std::string_view name, std::string_view value);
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
