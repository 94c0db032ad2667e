/*
 * Sets up the platform from parsed options: first the data and resource directories, then a
 * backend, then input and the clock. The backend is headless with a parsed script, or the SDL
 * window. The backend must be set before StartClock, which reads its millisecond clock.
 */
#include "platform/startup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/headless_backend.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "platform/termination.h"
#include "platform/xdg_data.h"

namespace platform {

namespace {
bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Resources beside a build-tree binary, then a relocated install, then the configured install.
std::string FindResourceDirectory() {
  char exe[PATH_MAX];
  // readlink adds no terminating zero, so only n bytes are used.
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    std::string dir(exe, n);
    // Keeps the executable's directory: /opt/velmaro/bin/velmaro gives /opt/velmaro/bin, which is
    // then checked for resources inside it, beside it, and in share/velmaro beside it.
    dir.erase(dir.rfind('/'));
    for (const char* relative : {"/resources", "/../resources", "/../share/velmaro"})
      if (IsDirectory(dir + relative)) return dir + relative;
  }
  return VELMARO_INSTALLED_RESOURCES;
}

bool ReadText(const std::string& path, std::string& text) {
  auto bytes = ReadFileBytes(path, 16 << 20);
  if (!bytes) return false;
  text.assign(bytes->begin(), bytes->end());
  return true;
}
}  // namespace

bool InitPlatform(const Options& options, std::string& error) {
  // The desktop directory is made before it is set as the data directory.
  if (options.createDataDirectory && !CreateDataDirectory(options.dataDirectory, error))
    return false;
  SetDataDirectory(options.dataDirectory);
  SetResourceDirectory(FindResourceDirectory());
  if (options.headless) {
    std::string text;
    if (!ReadText(options.scriptPath, text)) {
      error = "cannot read script " + options.scriptPath;
      return false;
    }
    std::vector<ScriptAction> actions;
    if (!ParseScript(text, actions, error)) {
      error = options.scriptPath + ": " + error;
      return false;
    }
    SetBackend(CreateHeadlessBackend(std::move(actions)));
    InstallTerminationHandlers();
  } else {
    SetBackend(CreateSdlBackend(options));
  }
  ResetInput();
  StartClock(options.date, options.time);
  return true;
}

}  // namespace platform
