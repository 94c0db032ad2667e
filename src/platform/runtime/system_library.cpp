/*
 * Wraps dlopen, dlsym and dlclose. The constructor opens the library or records why it could not,
 * and Address looks names up, recording a missing one in error_.
 */
#include "platform/runtime/system_library.h"

#include <dlfcn.h>

#include <string_view>

namespace platform {

namespace {
// dlerror's text, without the library's name when it leads, since the message names it first.
std::string Reason(std::string_view soname) {
  const char* text = dlerror();
  std::string_view reason = text ? text : "unknown error";
  // A text such as "libcrypt.so.1: reason" becomes "reason".
  if (reason.starts_with(soname) && reason.substr(soname.size()).starts_with(": ")) {
    reason.remove_prefix(soname.size() + 2);
  }
  return std::string(reason);
}
}  // namespace

// RTLD_NOW resolves every symbol when the library opens, so unresolved ones fail here rather than
// at a later call.
SystemLibrary::SystemLibrary(const char* soname)
    : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) error_ = "cannot load " + soname_ + ": " + Reason(soname_);
}

SystemLibrary::~SystemLibrary() {
  if (handle_) dlclose(handle_);
}

void* SystemLibrary::Address(const char* name) {
  // After a failed open, the load reason in error_ is kept.
  if (!handle_) return nullptr;
  void* address = dlsym(handle_, name);
  if (!address) error_ = soname_ + " has no " + name;
  return address;
}

}  // namespace platform
