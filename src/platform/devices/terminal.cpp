#include "platform/devices/terminal.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>

namespace platform {

namespace {
termios savedTerminal;
volatile std::sig_atomic_t echoOff = 0;

void RestoreEcho() {
  if (echoOff) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
  echoOff = 0;
}

// Interrupted while the echo is off: give the user's terminal back before ending.
void OnInterrupt(int signal) {
  RestoreEcho();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void EchoOff() {
  if (::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
  termios quiet = savedTerminal;
  quiet.c_lflag &= ~ECHO;
  quiet.c_lflag |= ECHONL;
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0) echoOff = 1;
}
}  // namespace

bool StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) != 0; }

bool ReadInputLine(std::string& line, bool hidden) {
  std::fflush(stdout);
  std::cout.flush();
  const bool quiet = hidden && StandardInputIsTerminal();
  if (quiet) EchoOff();
  const bool read = static_cast<bool>(std::getline(std::cin, line));
  if (quiet) {
    RestoreEcho();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
  } else if (hidden) {
    // Nothing was echoed, not even the line end: keep the next output on a line of its own.
    std::cout << std::endl;
  }
  if (read && !line.empty() && line.back() == '\r') line.pop_back();
  return read;
}

}  // namespace platform
