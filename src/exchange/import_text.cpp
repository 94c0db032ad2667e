/*
 * Converts incoming UTF-8 text to code page 437 bytes; when some characters have no place in that
 * code page, one note for the whole text quotes each of them after the place the text came from.
 */
#include "exchange/import_text.h"

#include <algorithm>

#include "platform/text/text_encoding.h"

namespace exchange {

std::string ToCp437(const std::string& utf8, int line, std::vector<std::string>& notes) {
  return ToCp437(utf8, "line " + std::to_string(line), notes);
}

std::string ToCp437(const std::string& utf8, const std::string& where,
                    std::vector<std::string>& notes) {
  std::string text = utf8;
  // Tabs are replaced before encoding, so the stored text holds blanks where they were.
  std::replace(text.begin(), text.end(), '\t', ' ');
  platform::Cp437Text converted = platform::EncodeCp437(text);
  if (!converted.lacking.empty()) {
    std::string named;
    for (char32_t code : converted.lacking) {
      if (!named.empty()) named += " ";
      named += "\"" + platform::Utf8Of(code) + "\"";
    }
    // The verb follows the count: one missing character gives "is", two or more give "are".
    notes.push_back(where + ": " + named + (converted.lacking.size() == 1 ? " is" : " are") +
                    " not in code page 437; stored as \"?\"");
  }
  return converted.bytes;
}

}  // namespace exchange
