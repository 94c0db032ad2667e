#pragma once
// The values of vCard lines as the text they stand for, whatever encoding and character set
// the writer chose (older phones and address books write quoted-printable ISO-8859-1).
#include <string>

#include "exchange/content_lines.h"

namespace exchange {

enum class ValueForm { kText, kBinary };

// The value of line as UTF-8 text, escapes kept: quoted-printable decoded, a CHARSET other than
// UTF-8 converted, line ends as "\n". kBinary for a base64 value (a photo, a sound), which no
// card line holds. False with why when the value cannot be read as text.
bool DecodedValue(const ContentLine& line, std::string& value, ValueForm& form, std::string& why);

}  // namespace exchange
