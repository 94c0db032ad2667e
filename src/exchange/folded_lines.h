#pragma once
// Content lines as vCard and iCalendar files carry them: at most 75 bytes a physical line.
#include <string>
#include <string_view>

namespace exchange {

// The line cut into pieces of at most 75 bytes, never inside a UTF-8 sequence; each further
// piece starts with the blank that marks a continued line, and each ends with CR LF.
std::string Folded(std::string_view line);

// Text of CR LF lines, folded or not, with every line unfolded and folded anew.
std::string Refolded(std::string_view text);

}  // namespace exchange
