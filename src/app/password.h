#pragma once
// The password asked at start-up when the settings hold one.
#include <cstdint>

namespace app {

// The shifted stored form raises every character code by this amount (modulo 256).
inline constexpr uint8_t kPasswordShift = 3;

// Asks for the password once; returns only when the typed text matches, otherwise ends the
// program (exit code 0, no message). The password line holds either the shifted form or a
// salted hash in crypt(3) form, told apart by the hash's "$" prefix; a shifted password that
// matched is rewritten as a hash.
void AskPassword();

}  // namespace app
