/*
 * Folded cuts one content line into pieces of at most 75 bytes, each ending in CR LF and each
 * after the first starting with a blank; Refolded first removes every existing fold and then folds
 * each CR LF line again.
 */
#include "exchange/folded_lines.h"

#include <algorithm>

namespace exchange {

namespace {
// The first piece holds 75 bytes, each later piece 74 plus its leading blank.
constexpr size_t kFoldAt = 75;
constexpr std::string_view kLineEnd = "\r\n";

// Bytes of the form 10xxxxxx continue a UTF-8 sequence.
bool IsContinuationByte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }
}  // namespace

std::string Folded(std::string_view line) {
  std::string out;
  size_t room = kFoldAt;
  while (line.size() > room) {
    // With a 3-byte character at bytes 74 to 76, line[75] is a continuation byte, so the cut moves
    // back to 74 and the character starts the next piece.
    size_t cut = room;
    while (cut > 0 && IsContinuationByte(line[cut])) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    room = kFoldAt - 1;
  }
  out.append(line);
  out += kLineEnd;
  return out;
}

std::string Refolded(std::string_view text) {
  std::string unfolded;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string_view ahead = text.substr(i, 3);
    // CR LF followed by a space or a tab is a fold; all three bytes are dropped.
    if (ahead == "\r\n " || ahead == "\r\n\t") {
      i += 2;  // a fold: the line goes on after the blank
      continue;
    }
    unfolded += text[i];
  }
  std::string out;
  for (std::string_view rest = unfolded; !rest.empty();) {
    const size_t end = std::min(rest.find(kLineEnd), rest.size());
    out += Folded(rest.substr(0, end));
    // The min handles a last line with no CR LF, which Folded still ends with one.
    rest.remove_prefix(std::min(rest.size(), end + kLineEnd.size()));
  }
  return out;
}

}  // namespace exchange
