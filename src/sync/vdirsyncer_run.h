#pragma once
// vdirsyncer, which carries the vdirs to and from the server.
#include <string>
#include <vector>

namespace syncing {

// Runs "vdirsyncer [-c CONFIG] sync [PAIR…]" with this program's output streams and waits for
// it. Its exit code; -1 with a message when it could not be started or did not end normally.
int RunVdirsyncer(const std::string& program, const std::string& config,
                  const std::vector<std::string>& pairs, std::string& error);

}  // namespace syncing
