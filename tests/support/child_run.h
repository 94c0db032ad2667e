#pragma once
// Runs a built program as a child process and collects what it wrote.
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ChildResult {
  int exitCode = -1;  // -1 when the child did not end normally
  std::string output;
  std::string errors;
};

struct ChildOptions {
  std::string input;                                             // standard input, then its end
  std::vector<std::pair<std::string, std::string>> environment;  // set or replaced
  std::string workingDirectory;                                  // empty: the test's own
};

ChildResult RunChild(const std::vector<std::string>& args, const ChildOptions& options = {});

}  // namespace testsupport
