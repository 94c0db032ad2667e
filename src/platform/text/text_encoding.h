#pragma once
// Text between the program's code page 437 and UTF-8, for exchanging data with other programs.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Code page 437 bytes as UTF-8. Control codes come out as the symbols the screen shows for them
// (1 as "☺"), so the text holds no control characters the bytes did not mean.
std::string DecodeCp437(std::string_view bytes);

struct Cp437Text {
  std::string bytes;
  std::vector<char32_t> lacking;  // characters code page 437 has not, each written as "?"
};

// UTF-8 text as code page 437. The screen symbols of the control codes come back as their codes.
// A byte that starts no valid UTF-8 sequence counts as lacking (U+FFFD) and becomes "?" too.
Cp437Text EncodeCp437(std::string_view utf8);

bool IsValidUtf8(std::string_view text);

// One code point as UTF-8, for naming a character in a message.
std::string Utf8Of(char32_t code);

}  // namespace platform
