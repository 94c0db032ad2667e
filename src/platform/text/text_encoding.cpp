/*
 * Converts between code page 437 bytes and UTF-8 through two iconv descriptors, each opened on
 * first use, with CodePointAt as the one UTF-8 decoder that validation and the fallback path
 * share. DecodeCp437 sends runs of printable bytes through iconv and writes each control byte as
 * the screen's symbol from kCp437Unicode, or byte 0 as a blank. EncodeCp437 lets iconv convert
 * until it stops at a character it cannot take, writes that character's byte from UnicodeToCp437
 * or "?", and resumes after it. Both conversions throw when iconv cannot be opened or fails in a
 * way they do not handle.
 */
#include "platform/text/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <optional>
#include <stdexcept>

#include "platform/display/keymap.h"
#include "platform/text/cp437.h"

namespace platform {

namespace {

// Opened once; each conversion starts by resetting the shift state.
iconv_t Converter(const char* to, const char* from) {
  iconv_t cd = ::iconv_open(to, from);
  // iconv_open reports failure as (iconv_t)-1, not as null.
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
  }
  return cd;
}

iconv_t ToUtf8() {
  // A function-local static is opened on the first call and shared afterwards; if Converter
  // throws, the next call tries to open it again.
  static iconv_t cd = Converter("UTF-8", "CP437");
  return cd;
}

iconv_t ToCp437() {
  static iconv_t cd = Converter("CP437", "UTF-8");
  return cd;
}

bool IsControl(unsigned char byte) { return byte < 32 || byte == 127; }

struct CodePoint {
  char32_t code;
  size_t length;
};

// The code point at pos; a byte that starts no valid sequence is U+FFFD of length 1.
CodePoint CodePointAt(std::string_view text, size_t pos) {
  constexpr CodePoint kInvalid{0xFFFD, 1};
  const unsigned char lead = text[pos];
  if (lead < 0x80) return {lead, 1};
  size_t extra = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
  } else {
    return kInvalid;
  }
  // A lead with fewer than extra bytes after it is a cut-off sequence, as with a three-byte lead
  // and only one byte left.
  if (text.size() - pos <= extra) return kInvalid;
  // The lead keeps 5, 4 or 3 payload bits for 1, 2 or 3 extra bytes; for "é" (C3 A9) the lead
  // gives 3 and the tail adds 0x29, so 3 << 6 | 0x29 = 0xE9, length 2.
  char32_t code = lead & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const unsigned char next = text[pos + k];
    if ((next & 0xC0) != 0x80) return kInvalid;
    code = (code << 6) | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF (F4 90 and
  // up) and UTF-16 surrogates.
  if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
    return kInvalid;
  }
  return {code, extra + 1};
}

void AppendUtf8(std::string& out, iconv_t cd, std::string_view bytes) {
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Code page 437 characters take at most three bytes in UTF-8.
  std::string buffer(bytes.size() * 3, '\0');
  // iconv's signature asks for a non-const input pointer; the input is only read.
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* outPtr = buffer.data();
  size_t outLeft = buffer.size();
  // On failure nothing from this run is appended to out, because the throw comes before the
  // append.
  if (::iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
    throw std::runtime_error("code page 437 conversion failed");
  }
  // Only what iconv wrote: the buffer size minus the room left over.
  out.append(buffer.data(), buffer.size() - outLeft);
}

}  // namespace

std::string Utf8Of(char32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // Example: U+263A takes this branch and becomes E2 98 BA.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    // A literal U+FFFD in the text is three bytes long, so it is never mistaken for the one-byte
    // invalid marker.
    const CodePoint point = CodePointAt(text, pos);
    // Only ASCII takes one byte; a longer lead standing alone is no valid sequence.
    if (point.length == 1 && static_cast<unsigned char>(text[pos]) >= 0x80) return false;
    pos += point.length;
  }
  return true;
}

std::string DecodeCp437(std::string_view bytes) {
  std::string out;
  size_t runStart = 0;
  // i runs up to bytes.size() so that the run after the last control byte is flushed too; for
  // "A\x01B", "A" and "B" go through iconv and byte 1 between them goes through the table.
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && !IsControl(bytes[i])) continue;
    // The run between two adjacent control bytes is empty and converts to nothing.
    AppendUtf8(out, ToUtf8(), bytes.substr(runStart, i - runStart));
    if (i < bytes.size()) {
      const unsigned char byte = bytes[i];
      // Code 0 is an empty position, shown blank.
      out += byte == 0 ? std::string(" ") : Utf8Of(kCp437Unicode[byte]);
    }
    runStart = i + 1;
  }
  return out;
}

Cp437Text EncodeCp437(std::string_view utf8) {
  Cp437Text result;
  iconv_t cd = ToCp437();
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Every character becomes one byte, never more than its UTF-8 form.
  std::string buffer(utf8.size(), '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* out = buffer.data();
  size_t outLeft = buffer.size();
  // iconv returns with inLeft at 0 on success; on EILSEQ (a character it cannot convert, or
  // invalid input) or EINVAL (a sequence cut off at the end) it stops with in at the offending
  // byte.
  while (inLeft > 0) {
    if (::iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) break;
    if (errno != EILSEQ && errno != EINVAL) throw std::runtime_error("UTF-8 conversion failed");
    // The offending character starts utf8.size() - inLeft bytes in; decoding it here gives its
    // code point and how many bytes to skip.
    const CodePoint point = CodePointAt(utf8, utf8.size() - inLeft);
    // iconv knows the letters; the symbols of the control codes only the screen's table knows.
    const std::optional<uint8_t> byte = UnicodeToCp437(point.code);
    *out++ = byte ? static_cast<char>(*byte) : '?';
    // The fallback writes one byte per character of at least one input byte, so the buffer sized
    // to the input keeps room.
    --outLeft;
    // Each unconverted character is recorded once per occurrence, in text order.
    if (!byte) result.lacking.push_back(point.code);
    in += point.length;
    inLeft -= point.length;
  }
  // Cuts the buffer down to the bytes written.
  buffer.resize(buffer.size() - outLeft);
  result.bytes = std::move(buffer);
  return result;
}

}  // namespace platform
