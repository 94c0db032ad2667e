#pragma once
// One child process started with an argument vector (never through a shell) and waited for.
#include <string>
#include <vector>

namespace platform {

struct ChildSetup {
  std::string path;                      // run as it is, with no search
  std::vector<std::string> args;         // args[0] is the program's own name
  std::string workingDirectory;          // empty: this process's
  int inputFd = -1;                      // standard input; -1 keeps this process's
  int outputFd = -1;                     // standard output and error; -1 keeps this process's
  int keptFd = -1;                       // a descriptor the program keeps open; -1: none
  std::vector<std::string> environment;  // NAME=VALUE entries set besides this process's
};

// Starts the child; 0 when it is running (pid set), otherwise a ProcessError (the program could not
// be started: missing, not executable, not a program).
int StartChild(const ChildSetup& setup, int& pid);
// Waits until the child has ended.
void WaitChild(int pid);

}  // namespace platform
