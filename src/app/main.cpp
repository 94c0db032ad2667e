/*
 * Hands the command-line arguments, without the program name, to RunVelmaro.
 */
#include <string>
#include <vector>

#include "app/velmaro.h"

int main(int argc, char** argv) {
  return app::RunVelmaro(std::vector<std::string>(argv + 1, argv + argc));
}
