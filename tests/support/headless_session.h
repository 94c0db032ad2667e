#pragma once
// Runs program code on the headless backend inside the test process.
#include <string>
#include <vector>

#include "platform/runtime/clock.h"
#include "support/temp_data_dir.h"

namespace testsupport {

// Resets the whole program state and makes the headless backend play script.
// The clock starts at date and 10:00 unless given.
void StartHeadless(const std::string& script, platform::Date date = {1993, 3, 5},
                   platform::TimeOfDay time = {10, 0, 0, 0});

// Runs the whole program as `velmaro --headless` in dir with the script and extra arguments
// (a --date of 1993-03-05 unless the arguments give one). Returns the exit code.
int RunProgram(const TempDataDir& dir, const std::string& script,
               std::vector<std::string> extraArgs = {});

}  // namespace testsupport
