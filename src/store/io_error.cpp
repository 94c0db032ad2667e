#include "store/io_error.h"

#include "platform/host.h"

namespace store {

uint16_t IoError = 0;

void StoreIoError(int code) {
  if (code != 0) IoError = static_cast<uint16_t>(code);
}

uint16_t TakeIoError() {
  uint16_t code = IoError;
  IoError = 0;
  return code;
}

void StopOnIoError() {
  if (uint16_t code = TakeIoError()) platform::RuntimeError(code);
}

}  // namespace store
