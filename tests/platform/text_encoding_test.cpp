/*
 * Checks the conversions between code page 437 bytes and UTF-8. DecodeCp437 maps every byte,
 * control codes included, to the symbol the screen shows for it. EncodeCp437 returns the bytes
 * together with every code point it could not represent, and each of those becomes '?'.
 * IsValidUtf8 rejects malformed sequences.
 */
#include "platform/text/text_encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, CodePage437BothWays) {
  struct Case {
    std::string cp437;
    std::string utf8;
  };
  const Case cases[] = {
      {"plain ASCII ~", "plain ASCII ~"},
      {"caf\x82 \x9c\xe1", "café £ß"},
      {"\x01\x0d\x7f", "☺♪⌂"},  // the screen's symbols for control codes
      {"\xb3\xdb\xff", "│█\u00a0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DecodeCp437(c.cp437), c.utf8) << c.utf8;
    // Encoding the decoded text must give back the original bytes with nothing reported missing.
    const platform::Cp437Text back = platform::EncodeCp437(c.utf8);
    EXPECT_EQ(back.bytes, c.cp437) << c.utf8;
    EXPECT_TRUE(back.lacking.empty()) << c.utf8;
  }
  // The string is built with length 3 because the literal would otherwise stop at the zero byte,
  // which decodes as a space.
  EXPECT_EQ(platform::DecodeCp437(std::string("a\0b", 3)), "a b");
}

TEST(TextEncoding, WhatCodePage437LacksBecomesAQuestionMark) {
  struct Case {
    std::string utf8;
    std::string cp437;
    std::vector<char32_t> lacking;
  };
  // Malformed UTF-8 is reported as U+FFFD once for each byte it could not use, so the two bytes of
  // the last case give two question marks.
  const Case cases[] = {
      {"5 €", "5 ?", {U'€'}},
      {"€€é😀", "??\x82?", {U'€', U'€', U'😀'}},
      {"a\xffz", "a?z", {0xFFFD}},           // no UTF-8
      {"a\xc3", "a?", {0xFFFD}},             // cut short
      {"\xc0\xaf", "??", {0xFFFD, 0xFFFD}},  // an overlong "/"
  };
  for (const Case& c : cases) {
    const platform::Cp437Text text = platform::EncodeCp437(c.utf8);
    EXPECT_EQ(text.bytes, c.cp437);
    EXPECT_EQ(text.lacking, c.lacking);
  }
}

TEST(TextEncoding, Utf8Validity) {
  EXPECT_TRUE(platform::IsValidUtf8("café ☺ 😀"));
  EXPECT_TRUE(platform::IsValidUtf8(""));
  // Each string is a malformed sequence, while the empty string above counts as valid.
  for (const char* bad :
       {"\xff", "caf\xe9", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
    EXPECT_FALSE(platform::IsValidUtf8(bad)) << bad;
  }
}

}  // namespace
