/*
 * Picks the per-user data directory from the XDG_DATA_HOME and HOME values passed in, and creates
 * it with owner-only permissions.
 */
#include "platform/files/xdg_data.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {
bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }
}  // namespace

std::string XdgDataDirectory(const char* xdgDataHome, const char* home) {
  if (IsAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/velmaro";
  if (IsAbsolute(home)) return std::string(home) + "/.local/share/velmaro";
  return "";
}

bool CreateDataDirectory(const std::string& path, std::string& error) {
  std::filesystem::path partial;
  for (const auto& part : std::filesystem::path(path)) {
    partial /= part;
    // An absolute path yields a "/" root part, and a trailing slash yields an empty last part;
    // neither is a directory to create.
    if (part.empty() || part == "/") continue;
    // EEXIST lets existing parents and an existing path pass.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot create " + partial.string() + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace platform
