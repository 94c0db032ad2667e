/*
 * Hands every argument after the program name to RunImport and exits with its result.
 */
#include <string>
#include <vector>

#include "tools/import_command.h"

int main(int argc, char** argv) {
  return exchange::RunImport(std::vector<std::string>(argv + 1, argv + argc));
}
