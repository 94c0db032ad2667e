#pragma once
// Runs a built program as a child process and collects what it wrote.
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ChildResult {
  int exitCode = -1;  // -1 when the child did not end normally
  bool hung = false;  // still running at the deadline, and killed then
  std::string output;
  std::string errors;
};

struct ChildOptions {
  std::string input;                                             // standard input, then its end
  std::vector<std::pair<std::string, std::string>> environment;  // set or replaced
  std::string workingDirectory;                                  // empty: the test's own
  // Called once the child runs, with its process id (to signal it, say).
  std::function<void(int pid)> whileRunning;
  // A child that has not ended by then hangs; zero: no deadline. A guard, not a measure of speed.
  std::chrono::milliseconds deadline{0};
};

ChildResult RunChild(const std::vector<std::string>& args, const ChildOptions& options = {});

}  // namespace testsupport
