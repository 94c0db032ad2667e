#include "platform/files/sqlite_library.h"

#include <dlfcn.h>

namespace platform {

namespace {
constexpr const char* kLibrary = "libsqlite3.so.0";

template <typename Call>
bool Look(void* library, const char* name, Call& call, std::string& why) {
  call = reinterpret_cast<Call>(::dlsym(library, name));
  if (call == nullptr) why = std::string(kLibrary) + " lacks " + name;
  return call != nullptr;
}

struct Loaded {
  SqliteCalls calls{};
  std::string failure;
  bool ok = false;
};

Loaded Load() {
  Loaded loaded;
  void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = ::dlerror();
    loaded.failure = reason != nullptr ? reason : std::string("cannot load ") + kLibrary;
    return loaded;
  }
  SqliteCalls& c = loaded.calls;
  std::string& why = loaded.failure;
  loaded.ok = Look(library, "sqlite3_open_v2", c.open, why) &&
              Look(library, "sqlite3_close", c.close, why) &&
              Look(library, "sqlite3_exec", c.exec, why) &&
              Look(library, "sqlite3_prepare_v2", c.prepare, why) &&
              Look(library, "sqlite3_bind_text", c.bindText, why) &&
              Look(library, "sqlite3_bind_int64", c.bindInt64, why) &&
              Look(library, "sqlite3_bind_blob", c.bindBlob, why) &&
              Look(library, "sqlite3_step", c.step, why) &&
              Look(library, "sqlite3_column_int64", c.columnInt64, why) &&
              Look(library, "sqlite3_column_blob", c.columnBlob, why) &&
              Look(library, "sqlite3_column_bytes", c.columnBytes, why) &&
              Look(library, "sqlite3_finalize", c.finalize, why) &&
              Look(library, "sqlite3_errmsg", c.errorMessage, why);
  // Kept loaded for the rest of the run: the calls point into it.
  return loaded;
}
}  // namespace

const SqliteCalls* Sqlite(std::string& why) {
  static const Loaded loaded = Load();
  if (!loaded.ok) {
    why = loaded.failure;
    return nullptr;
  }
  return &loaded.calls;
}

}  // namespace platform
