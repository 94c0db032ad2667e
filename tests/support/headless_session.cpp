/*
 * Offers two ways to run program code in the test process on the headless backend. StartHeadless
 * parses a script, installs a headless backend that plays it, resets program state and starts the
 * clock. RunProgram writes the script to a file beside the data directory, then calls the
 * program's entry point with headless arguments.
 */
#include "support/headless_session.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "app/program_state.h"
#include "app/velmaro.h"
#include "platform/backends/headless_backend.h"
#include "platform/backends/script.h"
#include "platform/display/input.h"
#include "platform/runtime/backend.h"

namespace testsupport {

void StartHeadless(const std::string& script, platform::Date date, platform::TimeOfDay time) {
  std::vector<platform::ScriptAction> actions;
  std::string error;
  // A bad script throws with the parser's message before any backend or state is changed.
  if (!platform::ParseScript(script, actions, error)) throw std::invalid_argument(error);
  platform::SetBackend(platform::CreateHeadlessBackend(std::move(actions)));
  app::ResetProgramState();
  platform::StartClock(date, time);
}

int RunProgram(const TempDataDir& dir, const std::string& script,
               std::vector<std::string> extraArgs) {
  // Makes each script file name unique within the process, e.g. ".script1" and then ".script2"
  // after the directory's name.
  static int counter = 0;
  std::string scriptPath = (dir.Path().parent_path() / (dir.Path().filename().string() + ".script" +
                                                        std::to_string(++counter)))
                               .string();
  std::ofstream(scriptPath, std::ios::binary) << script;
  std::vector<std::string> args;
  // Only "--date" is looked for; when present, neither the default date nor the default time is
  // added.
  bool hasDate = std::find(extraArgs.begin(), extraArgs.end(), "--date") != extraArgs.end();
  // An argument not starting with '-' is kept first, ahead of the headless options.
  if (!extraArgs.empty() && extraArgs[0].rfind("-", 0) != 0) {
    args.push_back(extraArgs[0]);
    extraArgs.erase(extraArgs.begin());
  }
  args.insert(args.end(),
              {"--headless", "--script", scriptPath, "--data-dir", dir.Path().string()});
  if (!hasDate) args.insert(args.end(), {"--date", "1993-03-05", "--time", "10:00"});
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  // Resets state so an earlier run in the same process does not carry over.
  app::ResetProgramState();
  int code = app::RunVelmaro(args);
  std::filesystem::remove(scriptPath);
  return code;
}

}  // namespace testsupport
