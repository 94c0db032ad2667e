// velmaro-util: changes the settings velmaro keeps in hpim.cfg.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/devices/terminal.h"
#include "platform/files/data_lock.h"
#include "platform/files/files.h"
#include "platform/runtime/arguments.h"
#include "shell/settings.h"
#include "util/commands.h"
#include "util/user_messages.h"

namespace {

// Passed to arguments.Start below, which can end the run before any command with a status of its
// own; the exit statuses listed here are the ones the rest of main and RunCommand return.
constexpr const char* kUsage =
    "Usage: velmaro-util [--data-dir DIR | --xdg-data] [COMMAND]\n"
    "\n"
    "Changes the settings of velmaro, kept in the file hpim.cfg of its data directory.\n"
    "\n"
    "Commands:\n"
    "  show              list the settings with their values and meanings\n"
    "  set NAME VALUE    change one setting; NAME as show lists it\n"
    "  password          set the start-up password, asked twice without echo;\n"
    "                    Enter alone removes the password\n"
    "  reset             put every setting back to its default and remove the password\n"
    "  menu              choose from a menu (what velmaro's Utilities command runs)\n"
    "Without a command, on a terminal: the menu.\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR    the data directory (default: the current directory)\n"
    "  --xdg-data        the desktop's data directory, ~/.local/share/velmaro\n"
    "  --help            show this text\n"
    "  --version         show the version\n"
    "\n"
    "Exit status: 0 done, 1 refused or the settings file could not be read or\n"
    "written, 2 wrong arguments, 75 the data directory is in use by another Velmaro\n"
    "program (try again later).\n";

// Every command but show writes the settings, and only under the data directory's lock.
int TakeLockToWrite(const std::string& dataDirectory) {
  // A nonzero result means the lock was not taken, and callers return it at once as the exit
  // status; the usage text gives 75 for a directory another Velmaro program holds.
  return platform::LockDataDirectoryFor("velmaro-util", dataDirectory);
}

// How many words follow each command.
struct Command {
  // Matched against the first operand exactly, so letter case counts here.
  std::string_view name;
  // Operand names handed to CheckOperands, the command's own word included: `set modemPort 2`
  // gives three operands for COMMAND, NAME and VALUE.
  std::vector<std::string_view> words;
};
// The last entry is the menu command under the name shell::kUtilityArgument, the same argument
// velmaro passes when it runs this utility.
const Command kCommands[] = {
    {"show", {"COMMAND"}},  {"set", {"COMMAND", "NAME", "VALUE"}},  {"password", {"COMMAND"}},
    {"reset", {"COMMAND"}}, {shell::kUtilityArgument, {"COMMAND"}},
};

// Needs at least one operand, which main makes sure of before calling.
int RunCommand(const platform::Arguments& arguments, const std::string& dataDirectory) {
  const std::vector<std::string>& words = arguments.Operands();
  const std::string& name = words[0];
  const Command* command = nullptr;
  for (const Command& known : kCommands) {
    if (known.name == name) command = &known;
  }
  std::string error;
  if (command == nullptr) return arguments.WrongArguments("unknown command " + name);
  // From here on the operands have matched the command's words, which is what indexing words[1]
  // and words[2] below relies on.
  if (!arguments.CheckOperands(command->words, error)) return arguments.WrongArguments(error);
  // Show only reads, so it returns before the lock and runs even while another Velmaro program
  // holds the directory.
  if (name == "show") return util::ShowSettings();
  util::SettingChange change;
  // A bad name or value is refused with status 2 before the lock, so a wrong argument never waits
  // on or fails for the lock.
  if (name == "set" && !util::CheckSetting(words[1], words[2], change, error)) {
    return arguments.WrongArguments(error);
  }
  if (const int status = TakeLockToWrite(dataDirectory)) return status;
  if (name == "set") return util::StoreSetting(change);
  if (name == "password") return util::ChangePassword();
  if (name == "reset") return util::ResetSettings();
  // Only the menu command is left here, since every other entry in kCommands has returned above.
  return util::RunMenu();
}

}  // namespace

int main(int argc, char** argv) {
  platform::Arguments arguments("velmaro-util", {});
  if (const auto ended = arguments.Start({argv + 1, argv + argc}, kUsage)) return *ended;
  const std::string& dataDirectory = arguments.DataDirectory();
  std::string error;
  // Any failure here is reported through Failed and ends the run before the directory is checked.
  if (!arguments.MakeDesktopDataDirectory(error)) return arguments.Failed(error);
  std::error_code code;
  // The error_code overload does not throw; a failed check reads as false and gives the same
  // message as a missing directory.
  if (!std::filesystem::is_directory(dataDirectory, code)) {
    return arguments.Failed("no such directory: " + dataDirectory);
  }
  // Set before any command runs, so the settings file is looked up under this directory.
  platform::SetDataDirectory(dataDirectory);
  if (!arguments.Operands().empty()) return RunCommand(arguments, dataDirectory);
  // The menu needs typed answers, so with no command and no terminal on standard input the run
  // ends as wrong arguments.
  if (!platform::StandardInputIsTerminal()) return arguments.WrongArguments("missing COMMAND");
  // The menu can write any setting, so it takes the same lock as the writing commands.
  if (const int status = TakeLockToWrite(dataDirectory)) return status;
  return util::RunMenu();
}
