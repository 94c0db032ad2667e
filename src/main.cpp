/*
 * Passes the arguments after the program name to RunVelmaro and returns its result.
 */
#include <string>
#include <vector>

#include "shell/velmaro.h"

int main(int argc, char** argv) {
  return shell::RunVelmaro(std::vector<std::string>(argv + 1, argv + argc));
}
