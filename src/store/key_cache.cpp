#include "store/key_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

#include "platform/files/sqlite_library.h"
#include "platform/runtime/host.h"

namespace store {

namespace {
int64_t settleNs = kKeyCacheSettleNs;
// A damaged database is named once; the next write replaces it.
bool damaged = false;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS record_keys("
    "file TEXT PRIMARY KEY, device INTEGER, inode INTEGER, size INTEGER, modified_ns INTEGER,"
    " changed_ns INTEGER, keys BLOB, checksum INTEGER);";

// The database in any letter case, found once per use. SQLite names its journal after it
// (kKeyCacheJournalFileName beside kKeyCacheFileName), so that needs no look through the folder.
struct CachePaths {
  std::string database = platform::DataPath(kKeyCacheFileName);
  std::string journal = database + "-journal";
};

enum class Kind { kMissing, kRegular, kOther };
Kind KindOf(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return Kind::kMissing;
  return S_ISREG(st.st_mode) ? Kind::kRegular : Kind::kOther;
}

// Anything but a regular file (a pipe would block SQLite's first read) is never opened.
bool JournalUsable(const CachePaths& paths) { return KindOf(paths.journal) != Kind::kOther; }

// Names the file as its records are found, whatever letter case a caller opened it in.
std::string FileKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

// FNV-1a over eight bytes at a time: a blob that the database hands back changed is not taken for
// keys. Each step maps the hash one to one, so any one changed word changes the sum.
int64_t Checksum(std::string_view bytes) {
  constexpr uint64_t kPrime = 0x100000001b3ULL;
  uint64_t hash = 0xcbf29ce484222325ULL;
  std::size_t at = 0;
  for (; at + sizeof(uint64_t) <= bytes.size(); at += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    hash = (hash ^ word) * kPrime;
  }
  for (; at < bytes.size(); ++at) hash = (hash ^ static_cast<uint8_t>(bytes[at])) * kPrime;
  return static_cast<int64_t>(hash);
}

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// One open database and its one statement, closed whatever way the work ends.
class Session {
 public:
  Session(const platform::SqliteCalls& sql, const std::string& path, int flags) : sql_(sql) {
    if (sql_.open(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) Fail();
  }
  ~Session() {
    if (statement_ != nullptr) sql_.finalize(statement_);
    if (db_ != nullptr) sql_.close(db_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool ok() const { return ok_; }
  int code() const { return code_; }
  std::string Reason() const { return db_ != nullptr ? sql_.errorMessage(db_) : "cannot open"; }

  bool Exec(const char* text) { return Check(sql_.exec(db_, text, nullptr, nullptr, nullptr)); }
  bool Prepare(const char* text) {
    return Check(sql_.prepare(db_, text, -1, &statement_, nullptr));
  }
  void Bind(int index, std::string_view text) {
    sql_.bindText(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Bind(int index, int64_t value) { sql_.bindInt64(statement_, index, value); }
  void BindBlob(int index, std::string_view bytes) {
    sql_.bindBlob(statement_, index, bytes.data(), static_cast<int>(bytes.size()),
                  SQLITE_TRANSIENT);
  }
  // True while a row is there; a failure also ends the rows.
  bool Row() {
    const int result = sql_.step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) Check(result);
    return false;
  }
  int64_t Integer(int column) { return sql_.columnInt64(statement_, column); }
  std::string_view Blob(int column) {
    const void* bytes = sql_.columnBlob(statement_, column);
    const int size = sql_.columnBytes(statement_, column);
    if (bytes == nullptr || size <= 0) return {};
    return {static_cast<const char*>(bytes), static_cast<size_t>(size)};
  }

 private:
  bool Check(int result) {
    if (result != SQLITE_OK) {
      code_ = code_ == SQLITE_OK ? result : code_;
      ok_ = false;
    }
    return ok_;
  }
  void Fail() {
    ok_ = false;
    code_ = SQLITE_CANTOPEN;
  }

  const platform::SqliteCalls& sql_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  bool ok_ = true;
  int code_ = SQLITE_OK;
};

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void NoteDamage(const Session& session, const CachePaths& paths) {
  if (damaged || !IsDamage(session.code())) return;
  damaged = true;
  platform::Warn(paths.database + ": the remembered keys are damaged (" + session.Reason() +
                 "); the files are read and the keys remembered anew");
}
}  // namespace

bool UseRememberedKeys(std::string_view name, const platform::FileStamp& stamp,
                       const std::function<bool(std::string_view keys)>& use) {
  const CachePaths paths;
  if (damaged || KindOf(paths.database) != Kind::kRegular || !JournalUsable(paths)) return false;
  std::string why;
  const platform::SqliteCalls* sql = platform::Sqlite(why);
  if (sql == nullptr) return false;
  Session session(*sql, paths.database, SQLITE_OPEN_READONLY);
  if (!session.ok() ||
      !session.Prepare("SELECT device, inode, size, modified_ns, changed_ns, keys, checksum"
                       " FROM record_keys WHERE file = ?1;")) {
    NoteDamage(session, paths);
    return false;
  }
  session.Bind(1, FileKey(name));
  bool used = false;
  if (session.Row()) {
    const platform::FileStamp remembered{
        static_cast<uint64_t>(session.Integer(0)), static_cast<uint64_t>(session.Integer(1)),
        session.Integer(2), session.Integer(3), session.Integer(4)};
    // Looked at where SQLite holds them, valid until the statement goes.
    const std::string_view bytes = session.Blob(5);
    used = remembered == stamp && Checksum(bytes) == session.Integer(6) && use(bytes);
  }
  NoteDamage(session, paths);
  return used;
}

void RememberKeys(std::string_view name, const platform::FileStamp& stamp, std::string_view keys) {
  if (NowNs() - std::max(stamp.modifiedNs, stamp.changedNs) < settleNs) return;
  std::string why;
  const platform::SqliteCalls* sql = platform::Sqlite(why);
  if (sql == nullptr) return;
  const CachePaths paths;
  if (KindOf(paths.database) == Kind::kOther || !JournalUsable(paths)) return;
  const std::string& path = paths.database;
  // Only this program's own files are replaced, the journal too: SQLite would otherwise play an
  // old journal back into the new database. The database is made private before SQLite opens
  // it, and its journal takes the same permissions.
  if (damaged) {
    ::unlink(path.c_str());
    ::unlink(paths.journal.c_str());
  }
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  ::close(fd);
  Session session(*sql, path, SQLITE_OPEN_READWRITE);
  if (session.ok() && session.Exec(kSchema) &&
      session.Prepare(
          "INSERT OR REPLACE INTO record_keys VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8);")) {
    session.Bind(1, FileKey(name));
    session.Bind(2, static_cast<int64_t>(stamp.device));
    session.Bind(3, static_cast<int64_t>(stamp.inode));
    session.Bind(4, stamp.size);
    session.Bind(5, stamp.modifiedNs);
    session.Bind(6, stamp.changedNs);
    session.BindBlob(7, keys);
    session.Bind(8, Checksum(keys));
    session.Row();
  }
  if (session.ok()) damaged = false;
  NoteDamage(session, paths);
}

void SetKeyCacheSettleTime(int64_t nanoseconds) { settleNs = nanoseconds; }

void ResetKeyCacheState() { damaged = false; }

}  // namespace store
