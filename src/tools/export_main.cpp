/*
 * Hands every argument after the program name to RunExport and exits with its result.
 */
#include <string>
#include <vector>

#include "tools/export_command.h"

int main(int argc, char** argv) {
  return exchange::RunExport(std::vector<std::string>(argv + 1, argv + argc));
}
