/*
 * Passes the arguments after the program name to RunNotifyCommand and exits with its code.
 */
#include <string>
#include <vector>

#include "notify/notify_command.h"

int main(int argc, char** argv) {
  return notify::RunNotifyCommand(std::vector<std::string>(argv + 1, argv + argc));
}
