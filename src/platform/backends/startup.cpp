/*
 * Sets up the platform for one run in a fixed order. The data directory is created when asked for
 * and then recorded, and the resource directory is found from where the executable lives. A
 * script, when one is named, is read and parsed before any backend is set, so a bad script fails
 * without a window being loaded. The backend is then chosen: headless with the script's actions,
 * the loaded window wrapped by the scripted backend, or the bare window. Input is reset and the
 * clock started only after that.
 */
#include "platform/backends/startup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/backends/headless_backend.h"
#include "platform/backends/scripted_backend.h"
#include "platform/backends/window_loader.h"
#include "platform/display/input.h"
#include "platform/files/files.h"
#include "platform/files/xdg_data.h"
#include "platform/processes/termination.h"
#include "platform/runtime/backend.h"

namespace platform {

namespace {
bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Resources beside a build-tree binary, then a relocated install, then the configured install.
std::string FindResourceDirectory() {
  char exe[PATH_MAX];
  // readlink does not end the text with a zero, so dir is built from exactly n bytes; a failed
  // readlink returns -1 and falls through to the configured install path.
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    std::string dir(exe, n);
    // Cuts off the executable's own name: /opt/v/bin/velmaro becomes /opt/v/bin, and the
    // candidates are then /opt/v/bin/resources, /opt/v/bin/../resources and
    // /opt/v/bin/../share/velmaro.
    dir.erase(dir.rfind('/'));
    for (const char* relative : {"/resources", "/../resources", "/../share/velmaro"})
      if (IsDirectory(dir + relative)) return dir + relative;
  }
  return VELMARO_INSTALLED_RESOURCES;
}

// "-" is standard input.
bool ReadScript(const std::string& path, std::vector<ScriptAction>& actions, std::string& error) {
  const bool standardInput = path == "-";
  // Passes a limit of 16 << 20 bytes, which is 16 MiB. Standard input is read through /dev/stdin,
  // so one file reader serves both cases.
  auto bytes = ReadFileBytes(standardInput ? "/dev/stdin" : path, 16 << 20);
  if (!bytes) {
    error = "cannot read the script " + LastFileFailure();
    return false;
  }
  if (!ParseScript(std::string(bytes->begin(), bytes->end()), actions, error)) {
    // Parse errors get the script's name as a prefix; read errors already carry LastFileFailure's
    // text instead.
    error = (standardInput ? "(standard input)" : path) + ": " + error;
    return false;
  }
  return true;
}
}  // namespace

bool InitPlatform(const Options& options, std::string& error) {
  if (options.createDataDirectory && !CreateDataDirectory(options.dataDirectory, error))
    return false;
  SetDataDirectory(options.dataDirectory);
  SetResourceDirectory(FindResourceDirectory());
  std::vector<ScriptAction> actions;
  if (!options.scriptPath.empty() && !ReadScript(options.scriptPath, actions, error)) return false;
  // The parsed actions are moved into whichever backend runs them; with no script the vector stays
  // empty.
  if (options.headless) {
    SetBackend(CreateHeadlessBackend(std::move(actions)));
    InstallTerminationHandlers();
  } else if (!options.scriptPath.empty()) {
    SetBackend(CreateScriptedBackend(LoadWindowBackend(options), std::move(actions)));
  } else {
    SetBackend(LoadWindowBackend(options));
  }
  ResetInput();
  StartClock(options.date, options.time);
  return true;
}

}  // namespace platform
