/*
 * Works out the print destination afresh on every call, from VELMARO_PRINTER or, when that is
 * unset or empty, from the system queue, so a change to either is seen by the next call.
 * PrinterStatus only tests whether the destination could take output, while PrintJob sends to it.
 * A file is appended to, and a command gets the text on its standard input through popen. With no
 * destination, both report failure.
 */
#include "platform/devices/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform {

namespace {

struct Destination {
  enum Kind { kNone, kFile, kCommand };
  Kind kind = kNone;
  std::string target;
};

constexpr std::string_view kQueueCommand = "lp >/dev/null 2>&1";

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string::npos; }

// The queue answers in the user's language unless told otherwise.
bool QueueHasDefault() {
  // LC_ALL=C keeps the English wording that the search below looks for, and the command must also
  // exit with status 0.
  FILE* answer = ::popen("LC_ALL=C lpstat -d 2>/dev/null", "r");
  if (!answer) return false;
  std::string text;
  char buffer[256];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, answer)) text.append(buffer, n);
  const int status = ::pclose(answer);
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         text.find("system default destination:") != std::string::npos;
}

Destination CurrentDestination() {
  const char* setting = std::getenv("VELMARO_PRINTER");
  if (setting && *setting) {
    // A leading '|' marks a command, so "|cat >>out.txt" runs cat >>out.txt.
    if (setting[0] == '|') return {Destination::kCommand, setting + 1};
    return {Destination::kFile, setting};
  }
  if (QueueHasDefault()) return {Destination::kCommand, std::string(kQueueCommand)};
  return {};
}

// An existing file or device must open for writing; a new file needs a directory that lets it be
// made. Neither test leaves anything behind.
bool FileCanTakeOutput(const std::string& path) {
  // O_NONBLOCK keeps the test open of a device from blocking, and without O_CREAT the test never
  // makes a file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno != ENOENT) return false;
  std::filesystem::path directory = std::filesystem::path(path).parent_path();
  // A bare name such as out.txt has an empty parent, so the current directory is checked instead.
  if (directory.empty()) directory = ".";
  return ::access(directory.c_str(), W_OK | X_OK) == 0;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    // An interrupted write is retried. A write that takes zero bytes counts as a failure, so the
    // loop cannot spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool AppendToFile(const std::string& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, text);
  // An error reported by close fails the job as well, even when every write succeeded.
  return ::close(fd) == 0 && written;
}

// A command that ends before it has read everything must fail the job, not end this program.
class PipeSignalIgnored {
 public:
  // Saves the previous SIGPIPE disposition so the destructor can restore it when PipeToCommand
  // returns.
  PipeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~PipeSignalIgnored() { ::sigaction(SIGPIPE, &previous_, nullptr); }
  PipeSignalIgnored(const PipeSignalIgnored&) = delete;
  PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

bool PipeToCommand(const std::string& command, std::string_view text) {
  PipeSignalIgnored guard;
  // "we" opens the pipe for writing with close-on-exec (a glibc mode letter), so other children do
  // not inherit it.
  FILE* pipe = ::popen(command.c_str(), "we");
  if (!pipe) return false;
  const bool written = WriteAll(::fileno(pipe), text);
  const int status = ::pclose(pipe);
  // A job succeeds only when every byte was written and the shell exited normally with status 0.
  return written && status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

uint8_t PrinterStatus() {
  const Destination destination = CurrentDestination();
  switch (destination.kind) {
    case Destination::kFile:
      return FileCanTakeOutput(destination.target) ? kPrinterReady : kPrinterFailed;
    case Destination::kCommand:
      // A command is judged only by not being blank; whether it actually runs shows only when
      // PrintJob uses it.
      return IsBlank(destination.target) ? kPrinterFailed : kPrinterReady;
    case Destination::kNone:
      break;
  }
  return kPrinterFailed;
}

bool PrintJob(std::string_view text) {
  const Destination destination = CurrentDestination();
  switch (destination.kind) {
    case Destination::kFile:
      return AppendToFile(destination.target, text);
    case Destination::kCommand:
      return !IsBlank(destination.target) && PipeToCommand(destination.target, text);
    case Destination::kNone:
      break;
  }
  return false;
}

}  // namespace platform
