#pragma once
// Code page 437, the program's character set; generated at build time.

namespace platform {

extern const char32_t kCp437Unicode[256];

}  // namespace platform
