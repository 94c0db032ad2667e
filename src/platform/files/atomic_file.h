#pragma once
// Replacing a whole file so that a reader finds the old contents or the new, never a part.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/files/files.h"

namespace platform {

// Writes bytes to a temporary file beside path, flushes it to disk and renames it over path.
// An existing file's permissions are kept (see Readers); a new file is private to the user.
// 0 or a FileError.
int WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                        Readers readers = Readers::kAsBefore);
// The same for a file that is not there yet; a file that is there is never replaced.
int CreateFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// The permissions a file written anew at path takes over from the file there; none for a new
// file, which keeps those it was made with.
std::optional<mode_t> ModeToKeep(const std::string& path, Readers readers);

}  // namespace platform
