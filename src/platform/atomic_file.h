#pragma once
// Replacing a whole file so that a reader finds the old contents or the new, never a part.
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Writes bytes to a temporary file beside path, flushes it to disk and renames it over path.
// An existing file's permissions are kept. 0 or a FileError.
int WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace platform
