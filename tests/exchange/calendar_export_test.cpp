// velmaro-export ics on data made by a scripted session, read back with libical.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "exchange/day_key.h"
#include "exchange/event_mapping.h"
#include "exchange/exchange_fixture.h"
#include "exchange/ical_handle.h"
#include "exchange/item_calendar.h"
#include "store/records.h"
#include "support/headless_session.h"

namespace exchange_tests {
namespace {

using exchange::ComponentHandle;

// Two appointment days, a planner page of the second day, two reminders and a to-do item, with
// the planner's first row at 9 o'clock.
const char* const kSessionScript =
    "key c\n"
    "key a\ntype Dentist at 10\nkey Enter\ntype bring card; pay, café\nkey Esc\n"
    "key Right\nkey a\ntype Lunch with Ann\nkey Esc\n"
    "key Alt+A\nkey Enter\ntype Standup\nkey Esc\nkey Down\nkey Down\nkey Enter\ntype Review\n"
    "key Esc\nkey Esc\n"
    "key Esc\n"
    "key r\nkey Enter\nkey u\ntype 5\nkey Enter\ntype 23\nkey Enter\ntype DENTIST\nkey Enter\n"
    "type Yearly checkup\nkey Esc\n"
    "key Down\nkey Enter\nkey u\ntype 2\nkey Enter\ntype 29\nkey Enter\ntype LEAP DAY\nkey Enter\n"
    "key Esc\nkey Esc\n"
    "key t\nkey Enter\nkey u\ntype CALL BOB\nkey Enter\ntype about the deal\nkey Esc\nkey Esc\n";

// Holds one component read back from the export, keeping only what the tests compare. A field
// stays empty, false or zero when the component lacks the property.
struct Item {
  icalcomponent_kind kind;
  std::string start;  // as iCalendar writes it
  bool isDate = false;
  // True when the start carries no zone, so it is a local time wherever it is read.
  bool floating = false;
  int durationSeconds = 0;
  std::string rule;
  std::string summary;
  std::string description;
};

// libical writes the compact form, such as 19930305 for a date or 19930306T090000 for a time, and
// the tests' lookup keys use the same form.
std::string TimeText(icaltimetype time) { return icaltime_as_ical_string(time); }

// The calendar's components by UID.
std::map<std::string, Item> ReadCalendar(const std::string& text) {
  std::map<std::string, Item> items;
  ComponentHandle calendar(icalparser_parse_string(text.c_str()));
  EXPECT_NE(calendar, nullptr);
  // A failed parse has already failed the test above. Returning the empty map makes the caller's
  // lookups fail in turn.
  if (!calendar) return items;
  EXPECT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
  EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0);
  // Walks the calendar's direct children of every kind: events, to-dos and anything else at that
  // level.
  for (icalcomponent* c = icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar.get(), ICAL_ANY_COMPONENT)) {
    Item item;
    item.kind = icalcomponent_isa(c);
    // iCalendar requires a DTSTAMP on events and to-dos, so every child must carry one.
    EXPECT_FALSE(icaltime_is_null_time(icalcomponent_get_dtstamp(c)));
    const icaltimetype start = icalcomponent_get_dtstart(c);
    if (!icaltime_is_null_time(start)) {
      item.start = TimeText(start);
      item.isDate = start.is_date;
      item.floating = start.zone == nullptr;
    }
    // DURATION is read only when the property is present. libical would otherwise derive a
    // duration from DTEND, and an event without an explicit length keeps 0.
    if (icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY)) {
      item.durationSeconds = icaldurationtype_as_int(icalcomponent_get_duration(c));
    }
    if (icalproperty* rule = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY)) {
      icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
      // The rule comes back as text such as "FREQ=YEARLY", which is compared as a string below.
      item.rule = icalrecurrencetype_as_string(&recurrence);
    }
    if (const char* summary = icalcomponent_get_summary(c)) item.summary = summary;
    if (const char* description = icalcomponent_get_description(c)) item.description = description;
    const std::string uid = icalcomponent_get_uid(c);
    // A UID seen twice fails the test, and the later component replaces the earlier one in the
    // map.
    EXPECT_FALSE(items.contains(uid)) << uid;
    items[uid] = item;
  }
  return items;
}

TEST(CalendarExport, EveryKindOfEntryComesBackWithItsDayTimeAndText) {
  TempDataDir dir;
  // Sets the planner start hour to 9, so planner row r starts at 9 + r o'clock.
  WriteSettings(dir, 1, 9);
  ASSERT_EQ(testsupport::RunProgram(dir, kSessionScript), 0);

  const ChildResult result = RunExport(dir, {"ics"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  const std::map<std::string, Item> items = ReadCalendar(result.output);

  // What each record became, found by kind and start rather than by how UIDs are spelled.
  std::vector<Item> events, todos;
  for (const auto& [uid, item] : items) {
    (item.kind == ICAL_VTODO_COMPONENT ? todos : events).push_back(item);
  }
  std::map<std::string, Item> byStart;
  // Keys join start and summary, for example "19930305|Dentist at 10". Two events alike in both
  // would collapse into one entry, and the size check below counts events rather than keys.
  for (const Item& event : events) byStart[event.start + "|" + event.summary] = event;
  ASSERT_EQ(events.size(), 6u);

  const Item& dentist = byStart.at("19930305|Dentist at 10");
  EXPECT_TRUE(dentist.isDate);
  EXPECT_EQ(dentist.rule, "");
  // The description does not say the summary again: readers show both.
  EXPECT_EQ(dentist.description, "bring card; pay, café");
  EXPECT_EQ(byStart.at("19930306|Lunch with Ann").description, "");

  // Rows 0 and 2 of the planner page, at the hours the settings give them, on the local clock.
  for (const auto& [start, summary] :
       {std::pair{"19930306T090000", "Standup"}, std::pair{"19930306T110000", "Review"}}) {
    const Item& row = byStart.at(std::string(start) + "|" + summary);
    EXPECT_FALSE(row.isDate);
    EXPECT_TRUE(row.floating);
    EXPECT_EQ(row.durationSeconds, 3600);
  }

  // The reminder for month 5, day 23 starts in 1980 and repeats yearly. The 2/29 reminder can
  // start in the same year because 1980 is a leap year.
  const Item& checkup = byStart.at("19800523|DENTIST");
  EXPECT_TRUE(checkup.isDate);
  EXPECT_EQ(checkup.rule, "FREQ=YEARLY");
  EXPECT_EQ(checkup.description, "Yearly checkup");
  EXPECT_EQ(byStart.at("19800229|LEAP DAY").rule, "FREQ=YEARLY");

  ASSERT_EQ(todos.size(), 1u);
  EXPECT_EQ(todos[0].summary, "CALL BOB");
  EXPECT_EQ(todos[0].description, "about the deal");

  // A second export names every entry as the first did, so a calendar that reads both updates.
  const std::map<std::string, Item> again = ReadCalendar(RunExport(dir, {"ics"}).output);
  std::set<std::string> uids, uidsAgain;
  for (const auto& entry : items) uids.insert(entry.first);
  for (const auto& entry : again) uidsAgain.insert(entry.first);
  EXPECT_EQ(uids, uidsAgain);
}

TEST(CalendarExport, PlannerHoursPastMidnightFallOnTheNextDay) {
  TempDataDir dir;
  WriteSettings(dir, 1, 12);
  std::string script = "key c\nkey Alt+A\nkey Enter\ntype Noon\nkey Esc\n";
  // Thirteen Downs reach row 13, which is 12 + 13 = 25 o'clock, so "Late" lands at 01:00 on the
  // next day, 3/6/93.
  for (int row = 0; row < 13; ++row) script += "key Down\n";
  script += "key Enter\ntype Late\nkey Esc\nkey Esc\nkey Esc\n";
  ASSERT_EQ(testsupport::RunProgram(dir, script), 0);
  const std::map<std::string, Item> items = ReadCalendar(RunExport(dir, {"ics"}).output);
  std::set<std::string> starts;
  for (const auto& [uid, item] : items) starts.insert(item.start + " " + item.summary);
  EXPECT_EQ(starts, (std::set<std::string>{"19930305T120000 Noon", "19930306T010000 Late"}));
}

TEST(CalendarExport, RecordsThatNameNoDayAreLeftOutAndNamed) {
  TempDataDir dir;
  ASSERT_EQ(testsupport::RunProgram(dir, ""), 0);
  std::vector<store::PageRecord> pages = Records<store::PageRecord>(dir, "HAPPOINT.dat");
  ASSERT_EQ(pages.size(), 2u);
  // The record titles are changed in place, and the raw bytes of all records are then written back
  // over the file.
  pages[0].title.Assign("03/05/93");  // not how the program names a day
  pages[1].title.Assign("3/5/93");
  dir.WriteFile("HAPPOINT.dat", std::span(reinterpret_cast<const uint8_t*>(pages.data()),
                                          pages.size() * sizeof(store::PageRecord)));
  std::vector<store::PageRecord> reminders = Records<store::PageRecord>(dir, "HREMIND.DAT");
  reminders[2].title.Assign("13/1 - NO SUCH MONTH");
  dir.WriteFile("HREMIND.DAT", std::span(reinterpret_cast<const uint8_t*>(reminders.data()),
                                         reminders.size() * sizeof(store::PageRecord)));
  const ChildResult result = RunExport(dir, {"ics"});
  ASSERT_EQ(result.exitCode, 0);
  // Record and entry numbers count from 1, so record index 0 is reported as "record 1" and
  // reminders[2] as "entry 3".
  EXPECT_NE(result.errors.find("record 1: \"03/05/93\" names no day"), std::string::npos)
      << result.errors;
  EXPECT_NE(result.errors.find("entry 3: \"13/1 - NO SUCH MONTH\" names no day of the year"),
            std::string::npos)
      << result.errors;
  const std::map<std::string, Item> items = ReadCalendar(result.output);
  // Only the page titled 3/5/93 remains to be exported.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items.begin()->second.start, "19930305");
}

// A summary of 73 letters is one libical folds between the CR and the LF of its line.
TEST(CalendarExport, EveryLineEndsInCrLfAndHoldsAtMost75Bytes) {
  TempDataDir dir;
  ASSERT_EQ(testsupport::RunProgram(dir, ""), 0);
  std::vector<store::PageRecord> todos = Records<store::PageRecord>(dir, "HTODO.DAT");
  ASSERT_FALSE(todos.empty());
  const std::string subject(73, 'l');
  todos[0].title.Assign(subject);
  dir.WriteFile("HTODO.DAT", std::span(reinterpret_cast<const uint8_t*>(todos.data()),
                                       todos.size() * sizeof(store::PageRecord)));
  const ChildResult result = RunExport(dir, {"ics"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  // The output ends in CRLF, so every find below succeeds and the loop stops exactly at the end.
  ASSERT_TRUE(result.output.ends_with("\r\n"));
  for (size_t start = 0; start < result.output.size();) {
    const size_t end = result.output.find("\r\n", start);
    const std::string line = result.output.substr(start, end - start);
    // A fold placed between CR and LF would leave a bare CR or LF inside a line, and this check
    // catches it.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    EXPECT_LE(line.size(), 75u) << line;
    // Skips the two bytes of the CRLF. A folded continuation counts as a line of its own.
    start = end + 2;
  }
  const std::map<std::string, Item> items = ReadCalendar(result.output);
  ASSERT_EQ(items.count("velmaro-todo-0"), 1u);
  EXPECT_EQ(items.at("velmaro-todo-0").summary, subject);
}

// The place of an event is on its line in the program and in LOCATION outside: writing the line
// back into the event's vdir file leaves it out of the summary, so reading it again does not
// give the place twice.
TEST(CalendarExport, AnEventsPlaceStaysOutOfItsSummary) {
  const std::string previous =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//other//EN\r\nBEGIN:VEVENT\r\nUID:conf\r\n"
      "DTSTAMP:20240101T000000Z\r\nDTSTART:20240401T093000\r\nSUMMARY:Conference\r\n"
      "LOCATION:Berlin\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  exchange::StampedItem page;
  page.item.kind = exchange::ItemKind::kPage;
  page.item.day = {2024, 4, 1};
  page.item.lines = {"9:30 AM Conference (Berlin)", "bring slides"};
  page.identity = {"conf", 0};
  // CalendarItemFile writes the page into the other program's file. The parenthesised place goes
  // into LOCATION and the second page line into DESCRIPTION.
  const std::string written = exchange::CalendarItemFile(page, previous);
  ComponentHandle calendar(icalparser_parse_string(written.c_str()));
  ASSERT_NE(calendar, nullptr);
  icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
  ASSERT_NE(event, nullptr);
  EXPECT_STREQ(icalcomponent_get_summary(event), "Conference");
  EXPECT_STREQ(icalcomponent_get_location(event), "Berlin");
  EXPECT_STREQ(icalcomponent_get_description(event), "bring slides");

  std::vector<std::string> notes;
  const auto back = exchange::MapCalendarComponent(event, {6, true}, "conf", notes);
  ASSERT_TRUE(back.has_value());
  // Mapping the event back rebuilds "9:30 AM Conference (Berlin)" exactly, with the place
  // appearing once.
  EXPECT_EQ(back->lines, page.item.lines);
}

TEST(DayOfKey, ReadsOnlyTheKeysTheProgramBuilds) {
  struct Case {
    const char* key;
    std::optional<platform::Date> day;
  };
  // Keys are M/D/YY with no leading zeros and no blanks. Years 80 to 99 map to 19xx and 00 to 79
  // to 20xx, so "1/1/00" is 2000 and "12/31/79" is 2079. The date must exist: 2/29 passes in 1984
  // and 2000 but not in 1993.
  const Case cases[] = {
      {"3/5/93", platform::Date{1993, 3, 5}},
      {"12/25/80", platform::Date{1980, 12, 25}},
      {"1/1/00", platform::Date{2000, 1, 1}},
      {"12/31/79", platform::Date{2079, 12, 31}},
      {"2/29/84", platform::Date{1984, 2, 29}},
      {"2/29/00", platform::Date{2000, 2, 29}},
      {"2/29/93", std::nullopt},
      {"03/05/93", std::nullopt},
      {"3/5/1993", std::nullopt},
      {"13/1/93", std::nullopt},
      {"3/5/9", std::nullopt},
      {"XXX", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"3/5/93 ", std::nullopt},
      {"-3/5/93", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(exchange::DayOfKey(c.key), c.day) << c.key;
}

}  // namespace
}  // namespace exchange_tests
