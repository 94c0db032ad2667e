#pragma once
// SQLite, loaded the first time it is needed, so that a start that never needs it does not pay for
// mapping it.
#include <sqlite3.h>

#include <string>

namespace platform {

struct SqliteCalls {
  decltype(&sqlite3_open_v2) open;
  decltype(&sqlite3_close) close;
  decltype(&sqlite3_exec) exec;
  decltype(&sqlite3_prepare_v2) prepare;
  decltype(&sqlite3_bind_text) bindText;
  decltype(&sqlite3_bind_int64) bindInt64;
  decltype(&sqlite3_bind_blob) bindBlob;
  decltype(&sqlite3_step) step;
  decltype(&sqlite3_column_int64) columnInt64;
  decltype(&sqlite3_column_blob) columnBlob;
  decltype(&sqlite3_column_bytes) columnBytes;
  decltype(&sqlite3_finalize) finalize;
  decltype(&sqlite3_errmsg) errorMessage;
};

// The library's calls; nullptr with the reason in why when it cannot be loaded.
const SqliteCalls* Sqlite(std::string& why);

}  // namespace platform
