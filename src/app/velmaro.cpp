#include "app/velmaro.h"

#include <cstdio>

#include "app/main_loop.h"
#include "app/startup.h"
#include "platform/backends/startup.h"
#include "platform/files/data_lock.h"
#include "platform/runtime/host.h"
#include "platform/runtime/options.h"
#include "ui/graphics_mode.h"

namespace app {

namespace {
void RunProgram(const platform::Options& options) {
  StartUp(options.firstArgumentOff);
  MainLoop();
  ui::StopGraphics();
}
}  // namespace

int RunVelmaro(const std::vector<std::string>& args) {
  platform::Options options;
  std::string error;
  if (!platform::ParseOptions(args, options, error)) {
    std::fprintf(stderr, "velmaro: %s\n%s", error.c_str(), platform::UsageText());
    return 2;
  }
  if (options.help) {
    std::fputs(platform::UsageText(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("velmaro %s\n", VELMARO_VERSION);
    return 0;
  }
  if (!platform::InitPlatform(options, error)) {
    std::fprintf(stderr, "velmaro: %s\n", error.c_str());
    return 2;
  }
  if (const int status = platform::LockDataDirectoryFor("velmaro", options.dataDirectory)) {
    return status;
  }
  int code = 0;
  try {
    RunProgram(options);
  } catch (const platform::ExitProgram& exit) {
    platform::RunExitHook();
    if (exit.runtimeError) {
      if (!exit.detail.empty()) platform::Warn(exit.detail);
      std::fprintf(stderr, "Runtime error %d\n", exit.code);
    }
    code = exit.code;
  }
  platform::UnlockDataDirectory();
  return code;
}

}  // namespace app
