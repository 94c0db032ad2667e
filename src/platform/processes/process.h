#pragma once
// Running other programs: the command processor's command lines and programs found by name.
// Both wait for the other program to end.
#include <string>
#include <string_view>

namespace platform {

// What the program-running calls return besides 0 (it ran).
enum ProcessError : int {
  kProgramNotFound = 2,
  kProgramAccessDenied = 5,
  kNotEnoughMemory = 8,
  kBadProgramFormat = 11,
};

// Runs a command line as the command processor would, in the data directory, its output written
// on the console. "copy PATTERN X:\" is done here, with the drive letter's directory from
// VELMARO_DRIVE_X (drive A: defaults to "backup" in the data directory); any other command line
// goes to /bin/sh -c. 0 when it ran, otherwise a ProcessError.
int RunCommandLine(std::string_view command);

// Runs a program with one argument in the terminal the program was started from, with the data
// directory as its working directory. A bare name is looked for, in any letter case, in the data
// directory and then along PATH; a name with a "/" is a path. Only executable files count.
// It shares this program's lock on the data directory, so it may write there.
// 0 when it ran (whatever it then returned), otherwise a ProcessError.
int RunProgram(std::string_view name, std::string_view argument);

// The path of name in the directory of this program's own executable; empty when that directory
// cannot be told.
std::string BesideExecutable(std::string_view name);

}  // namespace platform
