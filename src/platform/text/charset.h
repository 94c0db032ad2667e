#pragma once
// Text in the character sets other programs name (ISO-8859-1, Windows-1252…), as UTF-8.
#include <string>
#include <string_view>

namespace platform {

enum class CharsetResult { kConverted, kUnknownCharset, kInvalidText };

// bytes in charset as UTF-8 in utf8. kUnknownCharset when the system has no such character set,
// kInvalidText when bytes are not text of it.
CharsetResult ConvertToUtf8(std::string_view bytes, const std::string& charset, std::string& utf8);

}  // namespace platform
