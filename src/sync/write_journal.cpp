#include "sync/write_journal.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "exchange/item_text.h"
#include "platform/files/atomic_file.h"
#include "platform/files/files.h"
#include "sync/vdir.h"

namespace syncing {

namespace {

// Far beyond any record file or item.
constexpr size_t kMaxFileBytes = size_t{1} << 30;

// Record files are flushed to disk one by one; vdir files, thousands on a first sync, are
// replaced in one step each and flushed together afterwards (FlushDirectories): until then the
// journal still holds them.
bool WriteEntry(const JournalEntry& entry, std::string& error) {
  if (entry.remove) {
    if (::unlink(entry.path.c_str()) == 0 || errno == ENOENT) return true;
    error = "cannot delete " + entry.path + ": " + std::strerror(errno);
    return false;
  }
  if (!entry.uid.empty()) return ReplaceVdirFile(entry.path, entry.bytes, error);
  const int code = platform::WriteFileAtomically(
      entry.path,
      std::span(reinterpret_cast<const uint8_t*>(entry.bytes.data()), entry.bytes.size()));
  if (code != 0) error = "cannot write " + platform::LastFileFailure();
  return code == 0;
}

bool FlushDirectories(const std::vector<JournalEntry>& entries, std::string& error) {
  std::set<std::string> directories;
  for (const JournalEntry& entry : entries) {
    directories.insert(std::filesystem::path(entry.path).parent_path().string());
  }
  for (const std::string& directory : directories) {
    if (!FlushFileSystem(directory, error)) return false;
  }
  return true;
}

// The hash of the file as it is now; empty when it is missing.
std::string CurrentHash(const std::string& path) {
  int code = 0;
  const auto bytes = platform::ReadFileBytes(path, kMaxFileBytes, &code);
  if (!bytes) return {};
  return exchange::BytesHash(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace

bool WriteJournalFiles(const std::vector<JournalEntry>& entries, std::string& error) {
  for (const JournalEntry& entry : entries) {
    if (!WriteEntry(entry, error)) return false;
  }
  return FlushDirectories(entries, error);
}

bool FinishStoppedRun(StateDb& state, std::vector<std::string>& notes, std::string& error) {
  std::vector<JournalEntry> entries;
  if (!state.ReadJournal(entries, error)) return false;
  if (entries.empty()) return true;
  std::vector<StateRow> rows;
  if (!state.ReadRows(rows, error)) return false;
  for (const JournalEntry& entry : entries) {
    const std::string now = CurrentHash(entry.path);
    if (now == entry.plannedHash) continue;
    if (now == entry.previousHash) {
      if (!WriteEntry(entry, error)) return false;
      continue;
    }
    notes.push_back(entry.path +
                    " changed since a sync was stopped while writing it; left as it is");
    for (StateRow& row : rows) {
      if (row.uid != entry.uid || entry.uid.empty()) continue;
      row.localHash.clear();
      if (!state.Put(row, error)) return false;
    }
  }
  return FlushDirectories(entries, error) && state.ClearJournal(error);
}

}  // namespace syncing
