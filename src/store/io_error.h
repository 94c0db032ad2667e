#pragma once
// The one pending file error of the program. Lenient operations leave their failure here for
// whoever asks; strict ones stop the program when they find one.
#include <cstdint>
#include <string>

namespace store {

extern uint16_t IoError;

// A later failure replaces an earlier one; 0 (success) leaves the pending error alone. The
// detail (the file and the reason) goes with the error into the report that may end the program.
void StoreIoError(int code, std::string detail = {});
uint16_t TakeIoError();
// The strict check: a pending error, however old, ends the program with its number.
void StopOnIoError();

}  // namespace store
