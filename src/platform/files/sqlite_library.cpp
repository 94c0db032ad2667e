/*
 * Opens the shared SQLite library on the first call to Sqlite and resolves each needed entry point
 * into one SqliteCalls table. A function-local static holds the table, so the loading runs only
 * once. Callers get the table, or nullptr with the loader's error text when it reported a failure.
 */
#include "platform/files/sqlite_library.h"

#include "platform/runtime/system_library.h"

namespace platform {

namespace {
struct Loaded {
  SystemLibrary library{"libsqlite3.so.0"};
  // Members are initialised in declaration order, so library is opened before these look-ups run.
  SqliteCalls calls{
      library.Find<decltype(sqlite3_open_v2)>("sqlite3_open_v2"),
      library.Find<decltype(sqlite3_close)>("sqlite3_close"),
      library.Find<decltype(sqlite3_exec)>("sqlite3_exec"),
      library.Find<decltype(sqlite3_prepare_v2)>("sqlite3_prepare_v2"),
      library.Find<decltype(sqlite3_bind_text)>("sqlite3_bind_text"),
      library.Find<decltype(sqlite3_bind_int64)>("sqlite3_bind_int64"),
      library.Find<decltype(sqlite3_bind_blob)>("sqlite3_bind_blob"),
      library.Find<decltype(sqlite3_step)>("sqlite3_step"),
      library.Find<decltype(sqlite3_column_int64)>("sqlite3_column_int64"),
      library.Find<decltype(sqlite3_column_blob)>("sqlite3_column_blob"),
      library.Find<decltype(sqlite3_column_bytes)>("sqlite3_column_bytes"),
      library.Find<decltype(sqlite3_finalize)>("sqlite3_finalize"),
      library.Find<decltype(sqlite3_errmsg)>("sqlite3_errmsg"),
  };
  // Declared after the look-ups: nothing failed while they ran.
  bool found = library.Error().empty();
};
}  // namespace

const SqliteCalls* Sqlite(std::string& why) {
  // Kept loaded for the rest of the run: the calls point into it.
  static const Loaded loaded;
  // A failed load is kept as well: each later call reports the same error without trying again.
  if (!loaded.found) {
    why = loaded.library.Error();
    return nullptr;
  }
  return &loaded.calls;
}

}  // namespace platform
