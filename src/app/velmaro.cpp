/*
 * Runs the program from arguments to exit code. Options are parsed, help or version is answered,
 * the platform is started and the data directory is locked before any screen is drawn. An
 * ExitProgram thrown anywhere inside RunProgram ends the run: the exit hook runs, a runtime error
 * is reported on stderr, and the thrown code becomes the exit code.
 */
#include "app/velmaro.h"

#include <cstdio>

#include "app/main_loop.h"
#include "app/startup.h"
#include "platform/backends/startup.h"
#include "platform/files/data_lock.h"
#include "platform/runtime/arguments.h"
#include "platform/runtime/host.h"
#include "platform/runtime/options.h"
#include "ui/graphics_mode.h"

namespace app {

namespace {
constexpr const char* kProgram = "velmaro";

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
    return platform::ReportWrongArguments(kProgram, error);
  }
  if (options.help) return platform::AnswerHelp(platform::UsageText());
  if (options.version) return platform::AnswerVersion(kProgram);
  if (!platform::InitPlatform(options, error)) return platform::ReportFailure(kProgram, error);
  // A non-zero status from the lock becomes the exit code, and nothing is drawn.
  if (const int status = platform::LockDataDirectoryFor(kProgram, options.dataDirectory)) {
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
  // Reached on both the normal and the thrown path.
  platform::UnlockDataDirectory();
  return code;
}

}  // namespace app
