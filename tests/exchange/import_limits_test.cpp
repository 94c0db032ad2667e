// Hostile input to velmaro-import: components nested without end and endless lines are refused,
// naming the line, before they cost the tool its stack or its time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/content_lines.h"
#include "exchange/exchange_fixture.h"
#include "support/headless_session.h"

namespace exchange_tests {
namespace {

using exchange::Component;
using exchange::InputError;
using exchange::kMaxNesting;

// Concatenates times copies of line; zero or fewer gives an empty string.
std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// Depths that overflowed the stack while the nesting was checked, built and freed.
TEST(ImportLimits, DeepNestingIsRefusedNamingTheLine) {
  struct Case {
    std::string format;
    std::string input;
    std::string told;
  };
  const Case cases[] = {
      {"ics",
       "BEGIN:VCALENDAR\r\n" + Repeated("BEGIN:VEVENT\r\n", 50000) +
           Repeated("END:VEVENT\r\n", 50000) + "END:VCALENDAR\r\n",
       "input.ics:9: BEGIN:VEVENT nests components deeper than 8"},
      {"vcf",
       "BEGIN:VCARD\r\nVERSION:4.0\r\n" + Repeated("BEGIN:VCARD\r\n", 200000) +
           Repeated("END:VCARD\r\n", 200000) + "FN:x\r\nEND:VCARD\r\n",
       "input.vcf:10: BEGIN:VCARD nests components deeper than 8"},
  };
  for (const Case& c : cases) {
    TempDataDir dir;
    ASSERT_EQ(testsupport::RunProgram(dir, ""), 0);
    const auto before = Snapshot(dir);
    const ChildResult result = RunImport(dir, c.format, c.input);
    EXPECT_EQ(result.exitCode, 1) << c.format;
    EXPECT_NE(result.errors.find(c.told), std::string::npos) << result.errors;
    EXPECT_TRUE(Snapshot(dir) == before) << c.format;
  }
}

TEST(ImportLimits, AnOverlongCalendarLineIsRefusedNamingTheLine) {
  const std::string head =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:1\r\n"
      "DTSTART;VALUE=DATE:20240310\r\n";
  const std::string tail = "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  const std::string name = "DESCRIPTION:";
  // Exactly 65536 bytes, the limit itself, which the last import accepts; one byte more is
  // refused.
  const std::string longest = name + std::string(65536 - name.size(), 'a');
  std::string folded = name;
  for (int i = 0; i < 1000; ++i) folded += "\r\n " + std::string(70, 'a');

  TempDataDir dir;
  ASSERT_EQ(testsupport::RunProgram(dir, ""), 0);
  const auto before = Snapshot(dir);
  for (const std::string& line : {longest + "a", folded}) {
    const ChildResult result = RunImport(dir, "ics", head + line + tail);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("input.ics:6: the line is longer than 65536 bytes"),
              std::string::npos)
        << result.errors;
    EXPECT_TRUE(Snapshot(dir) == before);
  }
  const ChildResult taken = RunImport(dir, "ics", head + longest + tail);
  EXPECT_EQ(taken.exitCode, 0) << taken.errors;
}

TEST(ContentLines, NestingAndLineLengthAtTheirLimits) {
  struct Case {
    std::string text;
    int errorLine;  // 0: read
  };
  const std::string deepest =
      Repeated("BEGIN:A\r\n", kMaxNesting) + "X:1\r\n" + Repeated("END:A\r\n", kMaxNesting);
  const Case cases[] = {
      {deepest, 0},
      {"BEGIN:B\r\n" + deepest + "END:B\r\n", kMaxNesting + 1},
      {"BEGIN:A\r\nX:123456\r\nEND:A\r\n", 0},  // 8 bytes
      {"BEGIN:A\r\nX:1234567\r\nEND:A\r\n", 2},
      {"BEGIN:A\r\nX:123\r\n 45\r\n\t6\r\nEND:A\r\n", 0},
      {"BEGIN:A\r\nX:123\r\n 45\r\n\t67\r\nEND:A\r\n", 2},
  };
  for (const Case& c : cases) {
    std::vector<Component> components;
    InputError error;
    EXPECT_EQ(exchange::ReadComponents(c.text, 8, components, error), c.errorLine == 0) << c.text;
    EXPECT_EQ(error.line, c.errorLine) << c.text << "\n" << error.message;
  }
}

}  // namespace
}  // namespace exchange_tests
