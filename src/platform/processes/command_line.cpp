// The command processor: the copy command of the backup is carried out here, anything else is
// handed to the system's shell. Whatever either writes goes to the console.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/console.h"
#include "platform/files/atomic_file.h"
#include "platform/files/files.h"
#include "platform/processes/child_process.h"
#include "platform/processes/process.h"

namespace platform {

namespace {
constexpr const char* kShell = "/bin/sh";
constexpr std::string_view kDefaultDriveA = "backup";

struct CopyCommand {
  std::string pattern;
  char drive;
};

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

// "copy PATTERN X:\" (or "X:") with a pattern of names in the current directory.
std::optional<CopyCommand> ParseCopy(std::string_view command) {
  const std::vector<std::string> words = Words(command);
  if (words.size() != 3 || ::strcasecmp(words[0].c_str(), "copy") != 0) return std::nullopt;
  const std::string& pattern = words[1];
  const std::string& target = words[2];
  if (pattern.find_first_of("/\\:") != std::string::npos) return std::nullopt;
  const bool driveOnly = (target.size() == 2 || (target.size() == 3 && target[2] == '\\')) &&
                         std::isalpha(static_cast<unsigned char>(target[0])) && target[1] == ':';
  if (!driveOnly) return std::nullopt;
  return CopyCommand{pattern,
                     static_cast<char>(std::toupper(static_cast<unsigned char>(target[0])))};
}

// The directory standing for a drive letter; empty when the letter has none.
std::string DriveDirectory(char drive) {
  const std::string variable = std::string("VELMARO_DRIVE_") + drive;
  if (const char* value = std::getenv(variable.c_str()); value && *value) return value;
  if (drive != 'A') return {};
  std::string path = DataDirectory();
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(kDefaultDriveA);
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Makes directory and any missing parents.
bool MakeDirectories(const std::string& directory) {
  if (directory.empty() || IsDirectory(directory)) return true;
  const size_t slash = directory.find_last_of('/', directory.find_last_not_of('/'));
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(directory.substr(0, slash))) {
    return false;
  }
  // It receives copies of the user's data: private, as the data directory is.
  return ::mkdir(directory.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string Join(const std::string& directory, const std::string& name) {
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// Names of the regular files of directory that match pattern without regard to letter case, in
// name order. Names starting with a point are hidden from the pattern, as they are from a shell's.
std::vector<std::string> MatchingFiles(const std::string& directory, const std::string& pattern) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    if (::fnmatch(pattern.c_str(), entry->d_name, FNM_CASEFOLD | FNM_PERIOD) == 0 &&
        IsRegularFile(Join(directory, entry->d_name))) {
      names.emplace_back(entry->d_name);
    }
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return ::strcasecmp(a.c_str(), b.c_str()) < 0;
  });
  return names;
}

// The entry of directory named name in any letter case, so that a copy replaces an earlier one
// whose case differs instead of standing beside it.
std::string TargetPath(const std::string& directory, const std::string& name) {
  for (const std::string& existing : MatchingFiles(directory, "*")) {
    if (::strcasecmp(existing.c_str(), name.c_str()) == 0) return Join(directory, existing);
  }
  return Join(directory, name);
}

// 0 or a FileError. An earlier copy stays whole until the new one is complete.
int CopyFile(const std::string& from, const std::string& to) {
  int error = 0;
  auto bytes = ReadDataFileBytes(from, SIZE_MAX, &error);
  return bytes ? WriteFileAtomically(to, *bytes) : error;
}

std::string Reason(int error) {
  switch (error) {
    case kFileNotFound:
      return "file not found";
    case kPathNotFound:
      return "path not found";
    case kAccessDenied:
      return "access denied";
    case kDiskReadError:
      return "read error";
    case kDiskWriteError:
      return "write error";
    default:
      return "error " + std::to_string(error);
  }
}

void WriteCount(int copied) {
  char line[48];
  std::snprintf(line, sizeof line, "%9d file(s) copied", copied);
  ConsoleWriteLine(line);
}

void RunCopy(const CopyCommand& copy) {
  const std::string target = DriveDirectory(copy.drive);
  if (target.empty()) {
    ConsoleWriteLine("Invalid drive letter");
    WriteCount(0);
    return;
  }
  if (!MakeDirectories(target)) {
    ConsoleWriteLine(std::string("Cannot create ") + target + ": " + std::strerror(errno));
    WriteCount(0);
    return;
  }
  const std::vector<std::string> names = MatchingFiles(DataDirectory(), copy.pattern);
  if (names.empty()) ConsoleWriteLine("File not found - " + copy.pattern);
  int copied = 0;
  for (const std::string& name : names) {
    ConsoleWriteLine(name);
    if (const int error = CopyFile(Join(DataDirectory(), name), TargetPath(target, name))) {
      ConsoleWriteLine("Cannot copy " + name + ": " + Reason(error));
    } else {
      ++copied;
    }
  }
  WriteCount(copied);
}

int RunShell(std::string_view command) {
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) return kNotEnoughMemory;
  const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ChildSetup setup;
  setup.path = kShell;
  setup.args = {"sh", "-c", std::string(command)};
  setup.workingDirectory = DataDirectory();
  setup.inputFd = input;
  setup.outputFd = output[1];
  int pid = 0;
  const int error = StartChild(setup, pid);
  ::close(output[1]);
  if (input >= 0) ::close(input);
  if (error == 0) {
    char buffer[512];
    for (;;) {
      const ssize_t n = ::read(output[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      ConsoleWrite(std::string_view(buffer, n));
    }
    WaitChild(pid);
  }
  ::close(output[0]);
  return error;
}
}  // namespace

int RunCommandLine(std::string_view command) {
  if (auto copy = ParseCopy(command)) {
    RunCopy(*copy);
    return 0;
  }
  return RunShell(command);
}

}  // namespace platform
