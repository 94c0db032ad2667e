/*
 * Sends a refusal message through platform::ReportFailure under velmaro-util's name.
 */
#include "util/user_messages.h"

#include "platform/runtime/arguments.h"

namespace util {

int Fail(std::string_view message) { return platform::ReportFailure("velmaro-util", message); }

}  // namespace util
