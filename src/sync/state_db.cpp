/*
 * Keeps the sync state in one SQLite file with two tables: items, one row per UID with its
 * location, last-synced hashes and vdir file name, and journal, the file writes a sync has
 * planned, ordered by seq. Open creates the file with mode 0600 and checks its user_version. Only
 * a version-0 database gets WAL mode, the schema and the version stamp, and a higher version is
 * refused. Callers read and write rows and journal entries inside the transaction Begin opens,
 * then call Commit, or Rollback on failure. Every statement goes through the local Statement
 * wrapper, prepared and finalized per call, and each failure returns false with a message naming
 * the file.
 */
#include "sync/state_db.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace syncing {

namespace {

// The user_version the schema stamps. Open refuses a file with a higher number and treats 0 as a
// database that still needs its schema.
constexpr int kSchemaVersion = 1;

// Both tables use IF NOT EXISTS, so running this on a file that already holds them changes
// nothing. In items, kind, record and part are the Location. In journal, seq is an integer primary
// key and sets the order entries are read back in.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS items("
    " uid TEXT PRIMARY KEY,"
    " kind INTEGER NOT NULL,"
    " record INTEGER NOT NULL,"
    " part INTEGER NOT NULL,"
    " rows INTEGER NOT NULL,"
    " day_key TEXT NOT NULL,"
    " content TEXT NOT NULL,"
    " stamp INTEGER NOT NULL,"
    " file TEXT NOT NULL,"
    " local_hash TEXT NOT NULL,"
    " remote_hash TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS journal("
    " seq INTEGER PRIMARY KEY,"
    " path TEXT NOT NULL,"
    " uid TEXT NOT NULL,"
    " remove INTEGER NOT NULL,"
    " bytes BLOB NOT NULL,"
    " planned_hash TEXT NOT NULL,"
    " previous_hash TEXT NOT NULL);";

// Owns one prepared statement and cannot be copied, so the statement is finalized exactly once.
// When preparing fails, statement_ stays null; callers check Ok before binding or stepping.
class Statement {
 public:
  // A length of -1 has SQLite read sql up to its terminating NUL.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return statement_ != nullptr; }
  void Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so text may go away before Step runs. The
    // explicit length keeps any embedded NUL bytes.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
  }
  void Bind(int index, int64_t value) { sqlite3_bind_int64(statement_, index, value); }
  void BindBlob(int index, const std::string& bytes) {
    sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()),
                      SQLITE_TRANSIENT);
  }
  // A NULL or zero-length blob comes back as a null pointer and is read as an empty string.
  std::string Blob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement_, column)) : "";
  }
  int Step() { return sqlite3_step(statement_); }
  std::string Text(int column) const {
    // A NULL column becomes "" rather than a null pointer handed to std::string.
    const auto* text = sqlite3_column_text(statement_, column);
    return text ? reinterpret_cast<const char*>(text) : "";
  }
  int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

StateDb::StateDb() = default;

StateDb::~StateDb() {
  // db_ can hold a handle even after a failed open, and it is freed here as well.
  if (db_) sqlite3_close(db_);
}

std::string StateDb::Failure(const std::string& what) const {
  // SQLite's own message is appended only when a connection exists, giving "path: what: message".
  // Before opening, it gives just "path: what".
  return path_ + ": " + what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : "");
}

bool StateDb::Exec(const char* sql, std::string& error) {
  char* message = nullptr;
  // sqlite3_exec runs each statement in sql in turn, which is how both CREATE statements of
  // kSchema go in with one call. On failure, message is allocated by SQLite and freed below.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = path_ + ": " + (message ? message : "database error");
  sqlite3_free(message);
  return false;
}

bool StateDb::Open(const std::string& directory, std::string& error) {
  // A slash is added only between a non-empty directory and the file name: "data" and "data/" both
  // give "data/velmaro-state.sqlite", and "" gives just the file name.
  path_ = directory + (directory.empty() || directory.back() == '/' ? "" : "/") + kStateFileName;
  // Made private before SQLite opens it; its journal files take the same permissions.
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot open " + path_ + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  // SQLITE_OPEN_CREATE is left out because the file exists by now.
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    error = Failure("cannot open");
    return false;
  }
  // With no busy wait, a locked file makes the version read fail at once. From the timeout set
  // below on, statements wait up to 10 seconds.
  sqlite3_busy_timeout(db_, 0);
  int version = 0;
  {
    Statement statement(db_, "PRAGMA user_version;");
    // A file that is not an SQLite database fails here, before anything is written to it.
    if (!statement.Ok() || statement.Step() != SQLITE_ROW) {
      error = Failure("not a state database");
      return false;
    }
    version = static_cast<int>(statement.Int(0));
  }
  if (version > kSchemaVersion) {
    error = path_ + ": written by a newer Velmaro (state version " + std::to_string(version) + ")";
    return false;
  }
  sqlite3_busy_timeout(db_, 10000);
  // A state that is already in place is not written to at all.
  if (version == kSchemaVersion) return Exec("PRAGMA synchronous=FULL;", error);
  // Only version 0, a new or empty file, reaches here. user_version is set last, so a run that
  // fails partway leaves version 0, and the next Open repeats every step without harm, since the
  // schema uses IF NOT EXISTS.
  return Exec("PRAGMA journal_mode=WAL;", error) && Exec("PRAGMA synchronous=FULL;", error) &&
         Exec(kSchema, error) && Exec("PRAGMA user_version=1;", error);
}

// BEGIN IMMEDIATE takes the write lock at once, so a second writer waits up to timeoutMs here
// instead of failing at its first write. The timeout stays in force for the statements that
// follow.
bool StateDb::Begin(int timeoutMs, std::string& error) {
  sqlite3_busy_timeout(db_, timeoutMs);
  return Exec("BEGIN IMMEDIATE;", error);
}

bool StateDb::Commit(std::string& error) { return Exec("COMMIT;", error); }

void StateDb::Rollback() {
  // Autocommit means no transaction is open: never begun, already committed, or ended by SQLite
  // itself. ROLLBACK is issued only when one is open, and any error it gives is dropped.
  if (sqlite3_get_autocommit(db_)) return;
  std::string ignored;
  Exec("ROLLBACK;", ignored);
}

bool StateDb::ReadRows(std::vector<StateRow>& rows, std::string& error) {
  // rows is emptied first. After a failed step it holds the rows read so far, and false is
  // returned.
  rows.clear();
  Statement statement(db_,
                      "SELECT uid, kind, record, part, rows, day_key, content, stamp, file,"
                      " local_hash, remote_hash FROM items;");
  if (!statement.Ok()) {
    error = Failure("cannot read");
    return false;
  }
  int result;
  while ((result = statement.Step()) == SQLITE_ROW) {
    StateRow row;
    row.uid = statement.Text(0);
    const int64_t kind = statement.Int(1);
    // Kinds outside 0 to kTodo are skipped, so the cast never yields a value outside ItemKind.
    if (kind < 0 || kind > static_cast<int>(ItemKind::kTodo)) continue;  // not ours: ignored
    row.where = {static_cast<ItemKind>(kind), static_cast<int>(statement.Int(2)),
                 static_cast<int>(statement.Int(3))};
    row.rows = static_cast<int>(statement.Int(4));
    row.dayKey = statement.Text(5);
    row.content = statement.Text(6);
    row.stamp = static_cast<std::time_t>(statement.Int(7));
    row.file = statement.Text(8);
    row.localHash = statement.Text(9);
    row.remoteHash = statement.Text(10);
    rows.push_back(std::move(row));
  }
  // Any result other than SQLITE_ROW ends the loop, and only SQLITE_DONE means every row was read.
  if (result != SQLITE_DONE) {
    error = Failure("cannot read");
    return false;
  }
  return true;
}

bool StateDb::Put(const StateRow& row, std::string& error) {
  // INSERT OR REPLACE keys on the uid primary key, so a row with the same UID is replaced whole.
  Statement statement(db_,
                      "INSERT OR REPLACE INTO items(uid, kind, record, part, rows, day_key,"
                      " content, stamp, file, local_hash, remote_hash)"
                      " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");
  if (!statement.Ok()) {
    error = Failure("cannot write");
    return false;
  }
  statement.Bind(1, row.uid);
  statement.Bind(2, static_cast<int64_t>(row.where.kind));
  statement.Bind(3, static_cast<int64_t>(row.where.record));
  statement.Bind(4, static_cast<int64_t>(row.where.part));
  statement.Bind(5, static_cast<int64_t>(row.rows));
  statement.Bind(6, row.dayKey);
  statement.Bind(7, row.content);
  statement.Bind(8, static_cast<int64_t>(row.stamp));
  statement.Bind(9, row.file);
  statement.Bind(10, row.localHash);
  statement.Bind(11, row.remoteHash);
  if (statement.Step() != SQLITE_DONE) {
    error = Failure("cannot write");
    return false;
  }
  return true;
}

bool StateDb::Erase(const std::string& uid, std::string& error) {
  // Erasing a UID that has no row still succeeds: the DELETE simply touches nothing.
  Statement statement(db_, "DELETE FROM items WHERE uid = ?;");
  if (!statement.Ok()) {
    error = Failure("cannot write");
    return false;
  }
  statement.Bind(1, uid);
  if (statement.Step() != SQLITE_DONE) {
    error = Failure("cannot write");
    return false;
  }
  return true;
}

bool StateDb::AddJournal(const JournalEntry& entry, std::string& error) {
  // seq is left out, so SQLite assigns the next integer and entries keep the order they were added
  // in.
  Statement statement(db_,
                      "INSERT INTO journal(path, uid, remove, bytes, planned_hash, previous_hash)"
                      " VALUES(?, ?, ?, ?, ?, ?);");
  if (!statement.Ok()) {
    error = Failure("cannot write");
    return false;
  }
  statement.Bind(1, entry.path);
  statement.Bind(2, entry.uid);
  statement.Bind(3, static_cast<int64_t>(entry.remove));
  // File contents are stored as a blob, so any bytes come back unchanged through Blob.
  statement.BindBlob(4, entry.bytes);
  statement.Bind(5, entry.plannedHash);
  statement.Bind(6, entry.previousHash);
  if (statement.Step() != SQLITE_DONE) {
    error = Failure("cannot write");
    return false;
  }
  return true;
}

bool StateDb::ReadJournal(std::vector<JournalEntry>& entries, std::string& error) {
  entries.clear();
  Statement statement(db_,
                      "SELECT path, uid, remove, bytes, planned_hash, previous_hash FROM journal"
                      " ORDER BY seq;");
  if (!statement.Ok()) {
    error = Failure("cannot read");
    return false;
  }
  int result;
  while ((result = statement.Step()) == SQLITE_ROW) {
    // remove is stored as 0 or 1, and any non-zero value reads back as true.
    entries.push_back({statement.Text(0), statement.Text(1), statement.Int(2) != 0,
                       statement.Blob(3), statement.Text(4), statement.Text(5)});
  }
  if (result != SQLITE_DONE) {
    error = Failure("cannot read");
    return false;
  }
  return true;
}

// Run after the journaled files are written, so the next run finds nothing to finish.
bool StateDb::ClearJournal(std::string& error) { return Exec("DELETE FROM journal;", error); }

}  // namespace syncing
