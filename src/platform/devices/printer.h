#pragma once
// The printer "LPT1". VELMARO_PRINTER names a file or device to append to, or, after a "|", a
// command that takes each print job on its standard input. Unset, jobs go to the system's print
// queue through `lp` when the queue has a default destination.
#include <cstdint>
#include <string_view>

namespace platform {

// Not busy and selected, nothing else: the one status of a printer that can take output.
inline constexpr uint8_t kPrinterReady = 0x90;
// Selected, with an I/O error.
inline constexpr uint8_t kPrinterFailed = 0x18;

// kPrinterReady exactly when the destination can take output now.
uint8_t PrinterStatus();

// Sends text as one job: appended to the file in one write, or one run of the command. True when
// the destination took all of it (for a command: it also ended with status 0).
bool PrintJob(std::string_view text);

}  // namespace platform
