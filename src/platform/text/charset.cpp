/*
 * Converts text from a named character set to UTF-8 with iconv in a single pass, and leaves utf8
 * unchanged unless the whole conversion succeeds.
 */
#include "platform/text/charset.h"

#include <iconv.h>

#include <memory>

namespace platform {

namespace {
struct ConverterClose {
  void operator()(void* cd) const { ::iconv_close(static_cast<iconv_t>(cd)); }
};
}  // namespace

CharsetResult ConvertToUtf8(std::string_view bytes, const std::string& charset, std::string& utf8) {
  const iconv_t opened = ::iconv_open("UTF-8", charset.c_str());
  if (opened == reinterpret_cast<iconv_t>(-1)) return CharsetResult::kUnknownCharset;
  // Closes the converter on every return below.
  const std::unique_ptr<void, ConverterClose> cd(opened);
  // Room to spare: no character set takes eight UTF-8 bytes for one of its bytes.
  std::string out(bytes.size() * 8 + 8, '\0');
  // iconv's signature takes a non-const input pointer; it only reads the input bytes.
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  // The second call, with no input, writes any closing shift sequence a stateful character set
  // needs.
  if (::iconv(opened, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
      ::iconv(opened, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
    return CharsetResult::kInvalidText;
  }
  // Keeps only the bytes written: one ISO-8859-1 byte for "é" leaves 14 of 16 free, so out shrinks
  // to 2.
  out.resize(out.size() - outLeft);
  utf8 = std::move(out);
  return CharsetResult::kConverted;
}

}  // namespace platform
