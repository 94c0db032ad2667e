// velmaro-import ics: appointment pages from another data directory and from other programs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "exchange/exchange_fixture.h"
#include "support/headless_session.h"

namespace exchange_tests {
namespace {

using Rows = std::vector<std::string>;

// The 15 rows of 49 characters an appointment page shows, blanks at their ends dropped, and
// the blank rows at the end.
Rows PageRows(const store::PageRecord& page) {
  Rows rows;
  for (int r = 0; r < 15; ++r) {
    std::string row(reinterpret_cast<const char*>(page.body) + 1 + 49 * r, 49);
    for (char& ch : row) ch = ch == 0 ? ' ' : ch;
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// The pages of HAPPOINT.dat by title, and the titles by record.
std::map<std::string, Rows> Pages(const TempDataDir& dir,
                                  std::vector<std::string>* titles = nullptr) {
  std::map<std::string, Rows> pages;
  for (const store::PageRecord& page : Records<store::PageRecord>(dir, "HAPPOINT.dat")) {
    if (titles) titles->push_back(page.title.Text());
    if (!page.title.Text().empty()) pages[page.title.Text()] = PageRows(page);
  }
  return pages;
}

TEST(CalendarImport, AnExportOfAnotherDataDirectoryGivesTheSamePages) {
  TempDataDir source;
  ASSERT_EQ(testsupport::RunProgram(
                source,
                "key c\nkey a\nkey Enter\ntype   Dentist at 10\nkey Enter\ntype bring card; pay, "
                "café\nkey Esc\nkey Right\nkey a\ntype Lunch\nkey Esc\nkey Esc\n"
                "key r\nkey Enter\nkey u\ntype 5\nkey Enter\ntype 23\nkey Enter\ntype DENTIST\n"
                "key Enter\nkey Esc\nkey Esc\n"),
            0);
  const std::map<std::string, Rows> pages = Pages(source);
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages.at("3/5/93").size(), 3u);
  const ChildResult exported = RunExport(source, {"ics"});
  ASSERT_EQ(exported.exitCode, 0);

  TempDataDir target;
  ASSERT_EQ(testsupport::RunProgram(target, ""), 0);
  const ChildResult imported = RunImport(target, "ics", exported.output);
  ASSERT_EQ(imported.exitCode, 0) << imported.errors;
  std::vector<std::string> titles;
  EXPECT_EQ(Pages(target, &titles), pages);
  // Into the highest free record first, as the calendar adds a page.
  EXPECT_EQ(titles, (std::vector<std::string>{"3/6/93", "3/5/93"}));
  EXPECT_NE(imported.errors.find("event \"DENTIST\" repeats"), std::string::npos)
      << imported.errors;
  EXPECT_NE(imported.output.find("2 appointment pages added"), std::string::npos);
}

TEST(CalendarImport, EventsOfOtherProgramsOnePagePerDayInTheOrderOfTheDay) {
  std::string longDescription = "word word word word word word word word word word word word";
  for (int i = 1; i <= 20; ++i) longDescription += "\\nline " + std::to_string(i);
  const std::string input =
      "BEGIN:VCALENDAR\r\n"      // 1
      "VERSION:2.0\r\n"          // 2
      "PRODID:-//Other//EN\r\n"  // 3
      "BEGIN:VEVENT\r\n"         // 4
      "UID:1\r\n"
      "DTSTART:20240310T143000Z\r\n"
      "SUMMARY:Call Bob\r\n"
      "DESCRIPTION:ask about the deal\\, soon\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"  // 10
      "UID:2\r\n"
      "DTSTART;VALUE=DATE:20240310\r\n"
      "SUMMARY:Dentist\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"  // 15
      "UID:3\r\n"
      "DTSTART:20240310T090000\r\n"
      "SUMMARY:Standup\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"  // 20
      "UID:4\r\n"
      "DTSTART;VALUE=DATE:20240101\r\n"
      "RRULE:FREQ=YEARLY\r\n"
      "SUMMARY:New Year\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"  // 26
      "UID:5\r\n"
      "DTSTART;VALUE=DATE:19750501\r\n"
      "SUMMARY:Too early\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"  // 31
      "UID:6\r\n"
      "DTSTART;VALUE=DATE:19930305\r\n"
      "SUMMARY:Clash\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"  // 36
      "UID:7\r\n"
      "DTSTART;VALUE=DATE:20240311\r\n"
      "SUMMARY:Long day\r\n"
      "DESCRIPTION:" +
      longDescription +
      "\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VTODO\r\n"
      "UID:8\r\n"
      "SUMMARY:not a day\r\n"
      "END:VTODO\r\n"
      "END:VCALENDAR\r\n";
  TempDataDir dir;
  ASSERT_EQ(testsupport::RunProgram(dir, "key c\nkey a\ntype Existing\nkey Esc\nkey Esc\n"), 0);
  const ChildResult result = RunImport(dir, "ics", input);
  ASSERT_EQ(result.exitCode, 0) << result.errors;

  std::vector<std::string> titles;
  const std::map<std::string, Rows> pages = Pages(dir, &titles);
  EXPECT_EQ(titles, (std::vector<std::string>{"3/10/24", "3/5/93", "3/11/24"}));
  EXPECT_EQ(pages.at("3/5/93"), Rows{"Existing"});
  EXPECT_EQ(pages.at("3/10/24"),
            (Rows{"Dentist", "9:00 AM Standup", "2:30 PM Call Bob", "ask about the deal, soon"}));
  Rows longDay = {"Long day", "word word word word word word word word word word", "word word"};
  for (int i = 1; i <= 12; ++i) longDay.push_back("line " + std::to_string(i));
  EXPECT_EQ(pages.at("3/11/24"), longDay);

  for (const char* told :
       {"line 20: event \"New Year\" repeats", "line 26: event \"Too early\" falls on 1975-05-01",
        "line 31: 3/5/93 has a page already", "line 36: 3/11/24: text cut to the page's 15 rows"}) {
    EXPECT_NE(result.errors.find(told), std::string::npos) << told << "\n" << result.errors;
  }
  EXPECT_NE(result.output.find("2 appointment pages added, 1 day skipped"), std::string::npos)
      << result.output;
}

// A page is named by a two-digit year, so 1993 and 2093 share one.
TEST(CalendarImport, DaysACenturyApartShareOnePage) {
  std::string input = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
  for (const char* day : {"20930306", "19930306"}) {
    input += std::string("BEGIN:VEVENT\r\nUID:") + day + "\r\nDTSTART;VALUE=DATE:" + day +
             "\r\nSUMMARY:" + day + "\r\nEND:VEVENT\r\n";
  }
  input += "END:VCALENDAR\r\n";
  TempDataDir dir;
  ASSERT_EQ(testsupport::RunProgram(dir, ""), 0);
  const ChildResult result = RunImport(dir, "ics", input);
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(Pages(dir), (std::map<std::string, Rows>{{"3/6/93", {"19930306"}}}));
  EXPECT_NE(result.errors.find("line 3: 3/6/93 has a page already"), std::string::npos)
      << result.errors;
}

TEST(CalendarImport, DamagedFilesAreRefusedNamingTheLineAndNothingIsWritten) {
  struct Case {
    std::string input;
    std::string told;  // after "input.ics:"
  };
  const std::string head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:1\r\n";
  const std::string tail = "SUMMARY:x\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  const Case cases[] = {
      {head + "DTSTART;VALUE=DATE:2024XX10\r\n" + tail, "5: "},
      {head + "DTSTART:20240310T250000\r\n" + tail, "5: "},
      {head + "DTSTART;VALUE=DATE:20240310\r\nRRULE:FREQ=SOMETIMES\r\n" + tail, "6: "},
      {head + "DTSTART;VALUE=DATE:20240310\r\nSUMMARY x\r\n" + tail, "6: \":\" missing"},
      {head + "DTSTART;VALUE=DATE:20240310\r\nEND:VTODO\r\n" + tail, "6: END:VTODO does not"},
      {head + "DTSTART;VALUE=DATE:20240310\r\nSUMMARY:caf\xE9\r\n" + tail, "6: the text is not"},
      {head + "DTSTART;VALUE=DATE:20240310\r\nSUMMARY:x\r\nEND:VEVENT\r\n",
       "1: BEGIN:VCALENDAR is"},
      {"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:x\r\nEND:VCARD\r\n", "1: BEGIN:VCARD where a calendar"},
  };
  for (const Case& c : cases) {
    TempDataDir dir;
    ASSERT_EQ(testsupport::RunProgram(dir, ""), 0);
    const auto before = Snapshot(dir);
    const ChildResult result = RunImport(dir, "ics", c.input);
    EXPECT_EQ(result.exitCode, 1) << c.told;
    EXPECT_NE(result.errors.find("input.ics:" + c.told), std::string::npos) << c.told << "\n"
                                                                            << result.errors;
    EXPECT_EQ(Snapshot(dir), before) << c.told;
  }
}

}  // namespace
}  // namespace exchange_tests
