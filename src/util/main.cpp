// velmaro-util: changes the settings velmaro keeps in hpim.cfg.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/devices/terminal.h"
#include "platform/files/data_lock.h"
#include "platform/files/files.h"
#include "shell/settings.h"
#include "util/commands.h"
#include "util/user_messages.h"

namespace {

const char* kUsage =
    "usage: velmaro-util [--data-dir DIR] [COMMAND]\n"
    "Changes the settings of velmaro, kept in the file hpim.cfg of its data directory.\n"
    "\n"
    "commands:\n"
    "  show              list the settings with their values and meanings\n"
    "  set NAME VALUE    change one setting; NAME as show lists it\n"
    "  password          set the start-up password, asked twice without echo;\n"
    "                    Enter alone removes the password\n"
    "  reset             put every setting back to its default and remove the password\n"
    "  menu              choose from a menu (what velmaro's Utilities command runs)\n"
    "Without a command, on a terminal: the menu.\n"
    "\n"
    "options:\n"
    "  --data-dir DIR    the data directory (default: the current directory)\n"
    "  --help            this text\n"
    "\n"
    "exit status: 0 done, 1 the settings file could not be read or written,\n"
    "2 a command or value refused, 75 the data directory is in use by another Velmaro\n"
    "program (try again later)\n";

int UsageError(const std::string& message) {
  util::Refuse(message);
  std::fputs(kUsage, stderr);
  return util::kRefused;
}

// Every command but show writes the settings, and only under the data directory's lock.
int TakeLockToWrite(const std::string& dataDirectory) {
  return platform::LockDataDirectoryFor("velmaro-util", dataDirectory);
}

int RunCommand(const std::vector<std::string>& words, const std::string& dataDirectory) {
  const std::string& command = words[0];
  const size_t extra = words.size() - 1;
  if (command == "show" && extra == 0) return util::ShowSettings();
  const bool writes = (command == "set" && extra == 2) ||
                      (extra == 0 && (command == "password" || command == "reset" ||
                                      command == shell::kUtilityArgument));
  if (!writes) {
    return UsageError("not a command: " + command +
                      (extra ? " with " + std::to_string(extra) + " more argument(s)" : ""));
  }
  if (int status = TakeLockToWrite(dataDirectory)) return status;
  if (command == "set") return util::SetSetting(words[1], words[2]);
  if (command == "password") return util::ChangePassword();
  if (command == "reset") return util::ResetSettings();
  return util::RunMenu();
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDirectory = ".";
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return util::kDone;
    }
    if (arg == "--data-dir") {
      if (i + 1 >= argc) return UsageError("--data-dir needs a directory");
      dataDirectory = argv[++i];
    } else {
      words.push_back(arg);
    }
  }
  std::error_code error;
  if (!std::filesystem::is_directory(dataDirectory, error)) {
    return util::Refuse("no such directory: " + dataDirectory);
  }
  platform::SetDataDirectory(dataDirectory);
  if (!words.empty()) return RunCommand(words, dataDirectory);
  if (!platform::StandardInputIsTerminal()) return UsageError("no command given");
  if (int status = TakeLockToWrite(dataDirectory)) return status;
  return util::RunMenu();
}
