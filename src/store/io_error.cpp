/*
 * Keeps the one pending file error code and its detail until a caller takes it or stops the
 * program on it.
 */
#include "store/io_error.h"

#include "platform/runtime/host.h"

namespace store {

uint16_t IoError = 0;

namespace {
std::string ioErrorDetail;
}

void StoreIoError(int code, std::string detail) {
  if (code == 0) return;
  IoError = static_cast<uint16_t>(code);
  ioErrorDetail = std::move(detail);
}

uint16_t TakeIoError() {
  uint16_t code = IoError;
  IoError = 0;
  ioErrorDetail.clear();
  return code;
}

void StopOnIoError() {
  // The detail is copied first because TakeIoError clears it.
  std::string detail = ioErrorDetail;
  if (uint16_t code = TakeIoError()) platform::RuntimeError(code, std::move(detail));
}

}  // namespace store
