#pragma once
// The sync state beside the record files: each item's UID, where it lives, its vdir file and
// what both sides held at the last sync. One SQLite database; a reader may read while a sync
// writes (write-ahead log), and writers wait for each other.
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "sync/item_location.h"

struct sqlite3;

namespace syncing {

inline constexpr const char* kStateFileName = "velmaro-state.sqlite";
// SQLite's write-ahead log and its index beside it.
inline constexpr const char* kStateJournalFileName = "velmaro-state.sqlite-wal";
inline constexpr const char* kStateSharedMemoryFileName = "velmaro-state.sqlite-shm";

struct StateRow {
  std::string uid;
  Location where;
  int rows = 0;         // page: the segment's rows at the last sync
  std::string dayKey;   // page, hour: the day the record was for
  std::string content;  // hash of the item when stamped
  std::time_t stamp = 0;
  std::string file;        // in the vdir; empty while the item was never synced
  std::string localHash;   // the item at the last sync
  std::string remoteHash;  // its vdir file at the last sync
  bool operator==(const StateRow&) const = default;
};

// A file a sync is about to write, recorded with the state it leads to before any is written, so
// that a run stopped halfway is finished by the next.
struct JournalEntry {
  std::string path;
  std::string uid;  // the item a vdir file holds; empty for a record file
  bool remove = false;
  std::string bytes;
  std::string plannedHash;   // of bytes
  std::string previousHash;  // of the file as it was; empty when there was none
};

class StateDb {
 public:
  StateDb();
  ~StateDb();
  StateDb(const StateDb&) = delete;
  StateDb& operator=(const StateDb&) = delete;

  // Opens (creating, private to the user) the state of the data directory. False with a
  // message naming the file.
  bool Open(const std::string& directory, std::string& error);
  // Starts the one write transaction, waiting up to timeoutMs for another writer.
  bool Begin(int timeoutMs, std::string& error);
  bool Commit(std::string& error);
  void Rollback();

  bool ReadRows(std::vector<StateRow>& rows, std::string& error);
  bool Put(const StateRow& row, std::string& error);
  bool Erase(const std::string& uid, std::string& error);

  bool AddJournal(const JournalEntry& entry, std::string& error);
  bool ReadJournal(std::vector<JournalEntry>& entries, std::string& error);
  bool ClearJournal(std::string& error);

 private:
  bool Exec(const char* sql, std::string& error);
  std::string Failure(const std::string& what) const;

  sqlite3* db_ = nullptr;
  std::string path_;
};

}  // namespace syncing
