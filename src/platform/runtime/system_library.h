#pragma once
// A system library opened the first time a command needs it rather than at every start, for
// what only a few commands use (writing a screenshot, checking a password): a start without them
// neither maps nor relocates it.
#include <string>

namespace platform {

class SystemLibrary {
 public:
  // Opens the library by its soname ("libcrypt.so.1"); it stays open while the object lives.
  explicit SystemLibrary(const char* soname);
  ~SystemLibrary();
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  // The library's function of that name, declared as Function (a function type: what decltype
  // gives of its declaration); nullptr, with Error() saying why, when the library could not be
  // opened or lacks the name.
  template <typename Function>
  Function* Find(const char* name) {
    return reinterpret_cast<Function*>(Address(name));
  }
  // One line naming the library and why it cannot be used; empty while nothing has failed.
  const std::string& Error() const { return error_; }

 private:
  void* Address(const char* name);

  std::string soname_;
  void* handle_;
  std::string error_;
};

}  // namespace platform
