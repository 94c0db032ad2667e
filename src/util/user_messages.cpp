#include "util/user_messages.h"

#include <iostream>

#include "util/commands.h"

namespace util {

namespace {
void Report(std::string_view message) {
  std::cout.flush();
  std::cerr << "velmaro-util: " << message << '\n';
}
}  // namespace

int Fail(std::string_view message) {
  Report(message);
  return kFailed;
}

int Refuse(std::string_view message) {
  Report(message);
  return kRefused;
}

}  // namespace util
