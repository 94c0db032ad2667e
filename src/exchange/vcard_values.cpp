/*
 * Turns a vCard property's raw value into UTF-8 text. A base64 value is only marked binary; a
 * quoted-printable one is decoded to bytes, and those bytes are then converted from the named
 * CHARSET or must already be UTF-8. Line ends are then unified, and any other control character
 * rejects the value.
 */
#include "exchange/vcard_values.h"

#include <algorithm>

#include "exchange/letter_case.h"
#include "platform/text/charset.h"
#include "platform/text/text_encoding.h"

namespace exchange {

namespace {

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

bool FromQuotedPrintable(const std::string& encoded, std::string& bytes, std::string& why) {
  bytes.clear();
  for (size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '=') {
      bytes += encoded[i];
      continue;
    }
    // Both digits must be there: "=4" at the end or "=G1" fails with a note quoting up to three
    // characters, while "=41" gives byte 4 * 16 + 1 = 65.
    const int high = i + 2 < encoded.size() ? HexDigit(encoded[i + 1]) : -1;
    const int low = i + 2 < encoded.size() ? HexDigit(encoded[i + 2]) : -1;
    if (high < 0 || low < 0) {
      why = "\"" + encoded.substr(i, 3) + "\" is no quoted-printable byte";
      return false;
    }
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

// The encoding named by ENCODING=, or by a bare parameter as vCard 2.1 allows.
std::string EncodingOf(const ContentLine& line) {
  for (const Parameter& parameter : line.parameters) {
    if (parameter.name == "ENCODING" && !parameter.values.empty()) {
      return UpperCase(parameter.values.front());
    }
    // vCard 2.1 writes QUOTED-PRINTABLE or BASE64 as a bare parameter; its name is compared as
    // stored, while an ENCODING= value is upper-cased first.
    if (parameter.values.empty() &&
        (parameter.name == "QUOTED-PRINTABLE" || parameter.name == "BASE64")) {
      return parameter.name;
    }
  }
  return {};
}

std::string CharsetOf(const ContentLine& line) {
  for (const Parameter& parameter : line.parameters) {
    if (parameter.name == "CHARSET" && !parameter.values.empty()) return parameter.values.front();
  }
  return {};
}

// "\r\n" and "\r" as "\n"; false when another control character is left.
bool OneLineEnd(std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = text[i];
    if (byte == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if ((byte < 32 && byte != '\n' && byte != '\t') || byte == 127) {
      return false;
    } else {
      out += text[i];
    }
  }
  text = std::move(out);
  return true;
}

}  // namespace

bool DecodedValue(const ContentLine& line, std::string& value, ValueForm& form, std::string& why) {
  form = ValueForm::kText;
  const std::string encoding = EncodingOf(line);
  // B is the vCard 3.0 name for base64; such a value is not decoded, and value is left untouched.
  if (encoding == "B" || encoding == "BASE64") {
    form = ValueForm::kBinary;
    return true;
  }
  std::string bytes = line.value;
  if (encoding == "QUOTED-PRINTABLE") {
    if (!FromQuotedPrintable(line.value, bytes, why)) return false;
  } else if (!encoding.empty() && encoding != "8BIT" && encoding != "7BIT") {
    why = "the encoding " + encoding + " is not known";
    return false;
  }
  const std::string charset = CharsetOf(line);
  // A CHARSET of UTF-8, in any letter case, takes the same path as no CHARSET, so its bytes must
  // already be valid UTF-8.
  if (!charset.empty() && !EqualsNoCase(charset, "UTF-8")) {
    switch (platform::ConvertToUtf8(bytes, charset, value)) {
      case platform::CharsetResult::kConverted:
        break;
      case platform::CharsetResult::kUnknownCharset:
        why = "the character set " + charset + " is not known";
        return false;
      case platform::CharsetResult::kInvalidText:
        why = "the value is not text of " + charset;
        return false;
    }
  } else if (platform::IsValidUtf8(bytes)) {
    value = std::move(bytes);
  } else {
    why = "the text is not UTF-8 and names no other CHARSET";
    return false;
  }
  if (!OneLineEnd(value)) {
    why = "a control character in the value";
    return false;
  }
  return true;
}

}  // namespace exchange
