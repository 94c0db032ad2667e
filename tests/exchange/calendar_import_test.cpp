// velmaro-import ics: appointment pages from another data directory and from other programs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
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
  // Body byte 0 is skipped. Row r occupies bytes 1 + 49 * r through 49 + 49 * r, so row 2 is bytes
  // 99 to 147.
  for (int r = 0; r < 15; ++r) {
    std::string row(reinterpret_cast<const char*>(page.body) + 1 + 49 * r, 49);
    // Zero bytes become blanks, so unused space and typed blanks trim alike.
    for (char& ch : row) ch = ch == 0 ? ' ' : ch;
    // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, which empties the
    // row.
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
    // Titles are listed for every record, untitled ones included as empty strings, so their order
    // shows which record each page went into.
    if (titles) titles->push_back(page.title.Text());
    // Only titled records enter the map, and a repeated title keeps the later record's rows.
    if (!page.title.Text().empty()) pages[page.title.Text()] = PageRows(page);
  }
  return pages;
}

// The planner rows of the day key with text, by their row.
std::map<int, std::string> PlannerRows(const TempDataDir& dir, const std::string& key) {
  std::map<int, std::string> rows;
  for (const store::DayPlanRecord& plan : Records<store::DayPlanRecord>(dir, "HDAILY.dat")) {
    if (plan.dateKey.Text() != key) continue;
    // Each plan record has 17 rows. Rows with text are merged from every record that carries the
    // key.
    for (int row = 0; row < 17; ++row) {
      if (!plan.planLines[row].Text().empty()) rows[row] = plan.planLines[row].Text();
    }
  }
  return rows;
}

// The titles of the reminders or to-do items that have one.
std::vector<std::string> EntryTitles(const TempDataDir& dir, std::string_view file) {
  std::vector<std::string> titles;
  for (const store::PageRecord& entry : Records<store::PageRecord>(dir, file)) {
    if (!entry.title.Text().empty()) titles.push_back(entry.title.Text());
  }
  return titles;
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
  // The three rows are a blank row, "  Dentist at 10" with its leading blanks, and "bring card;
  // pay, café". The import must reproduce the blank row and the blanks exactly.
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
  EXPECT_EQ(EntryTitles(target, "HREMIND.DAT"), EntryTitles(source, "HREMIND.DAT"));
  // The two appointment pages count as two events and the yearly reminder as one reminder. No
  // planner rows were typed in the source.
  EXPECT_NE(
      imported.output.find("2 events added to appointment pages, 0 planner hours, 1 reminder"),
      std::string::npos)
      << imported.output;
}

TEST(CalendarImport, EventsOfOtherProgramsOnePagePerDayInTheOrderOfTheDay) {
  std::string longDescription = "word word word word word word word word word word word word";
  // The two characters backslash and n are iCalendar's escaped newline, so each "line i" becomes a
  // row of its own.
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
  // Creates the page 3/5/93 holding "Existing", which the Clash event must be appended to.
  ASSERT_EQ(testsupport::RunProgram(dir, "key c\nkey a\ntype Existing\nkey Esc\nkey Esc\n"), 0);
  const ChildResult result = RunImport(dir, "ics", input);
  ASSERT_EQ(result.exitCode, 0) << result.errors;

  std::vector<std::string> titles;
  const std::map<std::string, Rows> pages = Pages(dir, &titles);
  EXPECT_EQ(titles, (std::vector<std::string>{"3/10/24", "3/5/93", "3/11/24"}));
  // A day that has a page gets the event behind its lines.
  EXPECT_EQ(pages.at("3/5/93"), (Rows{"Existing", "Clash"}));
  // The all-day event comes before the timed one. 14:30 UTC is shown as 2:30 PM because the import
  // runs with TZ set to UTC, and the escaped comma is unescaped. Standup, which falls on the hour,
  // goes to the planner instead.
  EXPECT_EQ(pages.at("3/10/24"), (Rows{"Dentist", "2:30 PM Call Bob", "ask about the deal, soon"}));
  Rows longDay = {"Long day", "word word word word word word word word word word", "word word"};
  for (int i = 1; i <= 12; ++i) longDay.push_back("line " + std::to_string(i));
  EXPECT_EQ(pages.at("3/11/24"), longDay);
  // On the hour: the planner's row of 9 o'clock (its first row is 6 o'clock).
  EXPECT_EQ(PlannerRows(dir, "3/10/24"), (std::map<int, std::string>{{3, "Standup"}}));
  // The yearly all-day event becomes a reminder titled month/day, then " - ", then the summary.
  EXPECT_EQ(EntryTitles(dir, "HREMIND.DAT"), std::vector<std::string>{"1/1 - New Year"});
  EXPECT_EQ(EntryTitles(dir, "HTODO.DAT"), std::vector<std::string>{"not a day"});

  for (const char* told :
       {"line 26: event (\"Too early\") falls outside the calendar's years 1980 to 2099",
        "line 36: event (\"Long day\"): text cut to the appointment page's 15 rows"}) {
    EXPECT_NE(result.errors.find(told), std::string::npos) << told << "\n" << result.errors;
  }
  // The four events on pages are Call Bob, Dentist, Clash and Long day. With Standup, New Year and
  // "not a day", 7 items are added in all, while "Too early" is refused.
  EXPECT_NE(result.output.find("4 events added to appointment pages, 1 planner hour, 1 reminder, "
                               "1 to-do item added, 0 already there"),
            std::string::npos)
      << result.output;

  // The same file again finds everything there.
  const auto before = Snapshot(dir);
  const ChildResult again = RunImport(dir, "ics", input);
  ASSERT_EQ(again.exitCode, 0) << again.errors;
  // Byte-equal files show that a repeated import rewrites nothing.
  EXPECT_EQ(Snapshot(dir), before);
  EXPECT_NE(again.output.find("0 events added to appointment pages, 0 planner hours, 0 reminders, "
                              "0 to-do items added, 7 already there"),
            std::string::npos)
      << again.output;
}

// An event over several days is on each day's page; a place stays on the event's line; a zone
// that neither the file nor the system knows is named rather than taken silently as local time.
TEST(CalendarImport, LongEventsPlacesAndUnknownZones) {
  const std::string input =
      "BEGIN:VCALENDAR\r\n"
      "VERSION:2.0\r\n"
      "BEGIN:VEVENT\r\n"  // 3
      "UID:conference\r\n"
      "DTSTART;VALUE=DATE:20240401\r\n"
      "DTEND;VALUE=DATE:20240404\r\n"
      "SUMMARY:Conference\r\n"
      "LOCATION:Berlin\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"  // 10
      "UID:train\r\n"
      "DTSTART:20240405T180000Z\r\n"
      "DTEND:20240406T120000Z\r\n"
      "SUMMARY:Night train\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"  // 16
      "UID:windows\r\n"
      "DTSTART;TZID=W. Europe Standard Time:20240407T093000\r\n"
      "SUMMARY:Call\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"  // 21
      "UID:new-york\r\n"
      "DTSTART;TZID=America/New_York:20240407T100000\r\n"
      "DURATION:PT1H\r\n"
      "SUMMARY:NY call\r\n"
      "END:VEVENT\r\n"
      "END:VCALENDAR\r\n";
  TempDataDir dir;
  ASSERT_EQ(testsupport::RunProgram(dir, ""), 0);
  const ChildResult result = RunImport(dir, "ics", input);
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  // The Conference's DTEND of 4/4 is exclusive, so it shows on 4/1 to 4/3. The night train has its
  // time only on its first day. The unknown zone's 9:30 is kept as written.
  EXPECT_EQ(Pages(dir), (std::map<std::string, Rows>{{"4/1/24", {"Conference (Berlin)"}},
                                                     {"4/2/24", {"Conference (Berlin)"}},
                                                     {"4/3/24", {"Conference (Berlin)"}},
                                                     {"4/5/24", {"6:00 PM Night train"}},
                                                     {"4/6/24", {"Night train"}},
                                                     {"4/7/24", {"9:30 AM Call"}}}));
  // The system's zone of New York, known without the file's help: 2 PM in UTC.
  EXPECT_EQ(PlannerRows(dir, "4/7/24"), (std::map<int, std::string>{{8, "NY call"}}));
  EXPECT_NE(result.errors.find("line 16: event (\"Call\"): the time zone \"W. Europe Standard "
                               "Time\" is neither in the file nor known here"),
            std::string::npos)
      << result.errors;
  // A zone the system knows raises no message at all.
  EXPECT_EQ(result.errors.find("New_York"), std::string::npos) << result.errors;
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
  // Both events land on 3/6/93 with the 1993 one first, although the file lists 2093 first.
  EXPECT_EQ(Pages(dir), (std::map<std::string, Rows>{{"3/6/93", {"19930306", "20930306"}}}));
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
  // Each case starts from a fresh directory, so a partial write from an earlier case cannot hide
  // one from this case.
  for (const Case& c : cases) {
    TempDataDir dir;
    ASSERT_EQ(testsupport::RunProgram(dir, ""), 0);
    const auto before = Snapshot(dir);
    const ChildResult result = RunImport(dir, "ics", c.input);
    // A refused file exits with 1, and the snapshot check shows that no data file changed.
    EXPECT_EQ(result.exitCode, 1) << c.told;
    EXPECT_NE(result.errors.find("input.ics:" + c.told), std::string::npos) << c.told << "\n"
                                                                            << result.errors;
    EXPECT_EQ(Snapshot(dir), before) << c.told;
  }
}

}  // namespace
}  // namespace exchange_tests
