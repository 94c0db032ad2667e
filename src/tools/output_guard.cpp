#include "tools/output_guard.h"

#include "exchange/letter_case.h"
#include "platform/files/files.h"
#include "shell/data_files.h"
#include "store/key_cache.h"
#include "sync/state_db.h"

namespace exchange {

namespace {
namespace fs = std::filesystem;

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

// Where a write to path lands when the last parts of path are symbolic links.
fs::path FollowLinks(fs::path path) {
  std::error_code code;
  for (int links = 0; links < kMaxLinks && fs::is_symlink(path, code); ++links) {
    const fs::path target = fs::read_symlink(path, code);
    if (code) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// False when either is missing.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code code;
  return fs::equivalent(a, b, code);
}
}  // namespace

std::string DataDirectoryFileAt(const fs::path& path) {
  const fs::path directory = platform::DataDirectory();
  const fs::path target = FollowLinks(path);
  if (SameFile(target, directory)) return "the data directory";
  const bool inDirectory =
      SameFile(target.has_parent_path() ? target.parent_path() : ".", directory);
  std::vector<std::string_view> names = shell::DataFileNames();
  // The sync's state, the remembered keys and their journal files are data too.
  names.insert(names.end(), {syncing::kStateFileName, syncing::kStateJournalFileName,
                             syncing::kStateSharedMemoryFileName, store::kKeyCacheFileName,
                             store::kKeyCacheJournalFileName});
  for (const std::string_view name : names) {
    if ((inDirectory && EqualsNoCase(target.filename().string(), name)) ||
        SameFile(target, platform::DataPath(name))) {
      return "the data file " + std::string(name);
    }
  }
  return {};
}

}  // namespace exchange
