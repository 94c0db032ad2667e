// velmaro-sync between a data directory and two vdir folders, as vdirsyncer leaves them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "exchange/exchange_fixture.h"
#include "exchange/page_layout.h"
#include "store/records.h"
#include "support/headless_session.h"
#include "sync/sync_fixture.h"

namespace sync_tests {
namespace {

using exchange_tests::Records;
using exchange_tests::UsedCards;
using Lines = std::vector<std::string>;

// A card, an appointment page, a planner hour (9:00 with the default start at 6), a reminder
// and a to-do item, made through the screens on 5 March 1993.
const char* kEveryKind =
    "key p\nkey a\ntype ACME\nkey Enter\ntype Bob Smith\nkey Esc\nkey Esc\n"
    "key c\nkey a\ntype Dentist\nkey Esc\n"
    "key Alt+A\nkey Down\nkey Down\nkey Down\nkey Enter\ntype Meeting\nkey Enter\nkey Esc\n"
    "key Esc\n"
    "key r\nkey Enter\nkey u\ntype 5\nkey Enter\ntype 23\nkey Enter\ntype DENTIST\nkey Enter\n"
    "type bring the card\nkey Esc\nkey Esc\n"
    "key t\nkey Enter\nkey u\ntype Buy milk\nkey Enter\ntype two litres\nkey Esc\nkey Esc\n";

// Drops every file whose name starts with velmaro-state (the sqlite state and its -wal and -shm
// files, which the sync itself creates and writes), so comparing what is left shows whether the
// user's record files were touched.
std::map<std::string, FileState> RecordFiles(const TempDataDir& dir) {
  auto files = FilesOf(dir.Path());
  std::erase_if(files, [](const auto& file) { return file.first.starts_with("velmaro-state"); });
  return files;
}

// The file of the vdir whose property name has value.
std::string FileWith(const std::map<std::string, std::string>& files, const std::string& name,
                     const std::string& value) {
  // Files are visited in name order because the map is sorted, and the first match wins. With no
  // match the empty name comes back, and calendar.at on it throws std::out_of_range, which gtest
  // reports as a failed test.
  for (const auto& [file, text] : files) {
    if (Value(text, name) == value) return file;
  }
  return {};
}

// FilesOf compares bytes and modification times, so this fails when the second run changes a file
// and also when it rewrites one with the same text.
void ExpectNothingChangesOnASecondSync(const SyncFixture& sync) {
  const auto records = RecordFiles(sync.Data());
  const auto calendar = FilesOf(sync.Calendar());
  const auto contacts = FilesOf(sync.Contacts());
  ExpectQuietRun(sync.Sync());
  EXPECT_EQ(RecordFiles(sync.Data()), records);
  EXPECT_EQ(FilesOf(sync.Calendar()), calendar);
  EXPECT_EQ(FilesOf(sync.Contacts()), contacts);
}

TEST(VdirSync, ItemsOfEveryKindGoOutAndASecondSyncChangesNothing) {
  SyncFixture sync;
  // Makes one item of each kind through the screens, so the first sync has five items to send and
  // none to take.
  ASSERT_EQ(testsupport::RunProgram(sync.Data(), kEveryKind), 0);
  const auto records = RecordFiles(sync.Data());
  const ChildResult result = sync.Sync();
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  // Sending items out must leave the records' bytes and times as they were.
  EXPECT_EQ(RecordFiles(sync.Data()), records);  // the records keep their bytes

  const auto contacts = sync.ContactFiles();
  ASSERT_EQ(contacts.size(), 1u);
  const std::string& card = contacts.begin()->second;
  EXPECT_EQ(contacts.begin()->first, Value(card, "UID") + ".vcf");
  EXPECT_EQ(Value(card, "FN"), "Bob Smith");
  EXPECT_EQ(Value(card, "ORG"), "ACME");

  const auto calendar = sync.CalendarFiles();
  // One file each for the page, the planner hour, the reminder and the to-do; the card goes to the
  // contacts vdir instead.
  ASSERT_EQ(calendar.size(), 4u);
  for (const auto& [name, text] : calendar) {
    const std::string uid = Value(text, "UID");
    EXPECT_EQ(name, uid + ".ics");
    // The UID doubles as the file name, so it keeps to letters, digits and _.+-.
    EXPECT_EQ(
        uid.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.+-"),
        std::string::npos)
        << uid;
  }
  const std::string page = calendar.at(FileWith(calendar, "SUMMARY", "Dentist"));
  EXPECT_EQ(Value(page, "DTSTART"), "19930305");
  const std::string hour = calendar.at(FileWith(calendar, "SUMMARY", "Meeting"));
  // The 9:00 planner row becomes a local time with no Z, while the page gets a date only.
  EXPECT_EQ(Value(hour, "DTSTART"), "19930305T090000");
  const std::string reminder = calendar.at(FileWith(calendar, "SUMMARY", "DENTIST"));
  EXPECT_EQ(Value(reminder, "RRULE"), "FREQ=YEARLY");
  EXPECT_EQ(Value(reminder, "DTSTART"), "19800523");
  EXPECT_EQ(Value(reminder, "DESCRIPTION"), "bring the card");
  const std::string todo = calendar.at(FileWith(calendar, "SUMMARY", "Buy milk"));
  EXPECT_NE(todo.find("BEGIN:VTODO"), std::string::npos);
  EXPECT_EQ(Value(todo, "DESCRIPTION"), "two litres");

  // The state file must be readable and writable by its owner only.
  struct stat st {};
  ASSERT_EQ(::stat(sync.Data().PathOf("velmaro-state.sqlite").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ExpectNothingChangesOnASecondSync(sync);
}

TEST(VdirSync, ItemsFromTheVdirGoWhereTheProgramKeepsThem) {
  SyncFixture sync;
  // An empty script leaves the data directory with the program's fresh records before the vdir
  // items are written.
  ASSERT_EQ(testsupport::RunProgram(sync.Data(), ""), 0);
  sync.WriteCalendarFile("lunch.ics",
                         CalendarItem("lunch", {"DTSTART;VALUE=DATE:19930305", "SUMMARY:Lunch",
                                                "DESCRIPTION:with Ann"}));
  sync.WriteCalendarFile("call.ics",
                         CalendarItem("call", {"DTSTART;VALUE=DATE:19930305", "SUMMARY:Call Bob"}));
  sync.WriteCalendarFile(
      "standup.ics", CalendarItem("standup", {"DTSTART:19930305T090000", "DTEND:19930305T093000",
                                              "SUMMARY:Standup"}));
  sync.WriteCalendarFile("dentist.ics",
                         CalendarItem("dentist", {"DTSTART:19930305T143000", "SUMMARY:Dentist"}));
  sync.WriteCalendarFile("late.ics",
                         CalendarItem("late", {"DTSTART:19930305T230000", "SUMMARY:Night train"}));
  sync.WriteCalendarFile("mum.ics",
                         CalendarItem("mum", {"DTSTART;VALUE=DATE:19600523", "RRULE:FREQ=YEARLY",
                                              "SUMMARY:Mum's birthday"}));
  sync.WriteCalendarFile(
      "rent.ics", CalendarItem("rent", {"SUMMARY:Pay rent", "DESCRIPTION:by the 3rd"}, "VTODO"));
  sync.WriteCalendarFile("gym.ics", CalendarItem("gym", {"DTSTART;VALUE=DATE:19930301",
                                                         "RRULE:FREQ=WEEKLY", "SUMMARY:Gym"}));
  sync.WriteContactFile(
      "ann.vcf", ContactCard("ann", {"FN:Ann Lee", "ORG:Lee & Co", "TEL;TYPE=work:555-0101"}));
  const ChildResult result = sync.Sync();
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  // The weekly event is named on standard error and left out, yet the run still succeeds; Gym
  // appears in none of the rows below.
  EXPECT_NE(result.errors.find("gym.ics (\"Gym\") repeats other than yearly"), std::string::npos)
      << result.errors;

  // One page for the day: each event on lines of its own, the timed one with its time.
  const auto pages = Records<store::PageRecord>(sync.Data(), "HAPPOINT.dat");
  const auto day = std::find_if(pages.begin(), pages.end(),
                                [](const auto& page) { return page.title.Text() == "3/5/93"; });
  ASSERT_NE(day, pages.end());
  Lines rows = exchange::PageRows(*day, exchange::kAppointmentLineLength);
  // Rows are sorted because only their set is checked. Timed events get a 12-hour time before the
  // summary. Standup is missing because it went to the planner. Dentist at 14:30 stayed on the
  // page because it is not on the hour, and 23:00 falls outside the planner's hours.
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows,
            (Lines{"11:00 PM Night train", "2:30 PM Dentist", "Call Bob", "Lunch", "with Ann"}));
  // An event on the hour within the planner's hours goes to that hour's row.
  const auto plans = Records<store::DayPlanRecord>(sync.Data(), "HDAILY.dat");
  const auto plan = std::find_if(plans.begin(), plans.end(),
                                 [](const auto& p) { return p.dateKey.Text() == "3/5/93"; });
  ASSERT_NE(plan, plans.end());
  // With the planner starting at 6, row 3 is 9:00 (rows 6, 7, 8, 9), the hour of Standup.
  EXPECT_EQ(plan->planLines[3].Text(), "Standup");
  // The yearly birthday becomes the first reminder, titled with month/day, a dash and the summary.
  EXPECT_EQ(Records<store::PageRecord>(sync.Data(), "HREMIND.DAT")[0].title.Text(),
            "5/23 - Mum's birthday");
  const auto todos = Records<store::PageRecord>(sync.Data(), "HTODO.DAT");
  EXPECT_EQ(todos[0].title.Text(), "Pay rent");
  // The to-do's description fills its body rows at the book's line length, not the appointment
  // page's.
  EXPECT_EQ(exchange::PageRows(todos[0], exchange::kBookLineLength), Lines{"by the 3rd"});
  // A contact fills the first free card.
  const auto cards = Records<store::PhoneCard>(sync.Data(), "HBPHONE.dat");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].cardLine1.Text(), "Lee & Co");
  EXPECT_EQ(cards[0].cardLine2.Text(), "Ann Lee");
  EXPECT_EQ(cards[0].cardLine4.Text(), "555-0101");
  ExpectNothingChangesOnASecondSync(sync);
}

TEST(VdirSync, WhatDoesNotFitIsNamedAndTheFullerCopyIsNeverOverwritten) {
  SyncFixture sync;
  ASSERT_EQ(testsupport::RunProgram(sync.Data(), ""), 0);
  auto todos = Records<store::PageRecord>(sync.Data(), "HTODO.DAT");
  // Titles the 15 items of the fresh HTODO.DAT so that every to-do slot is in use and extra.ics
  // cannot be placed.
  for (int n = 0; n < 15; ++n) todos[n].title.Assign("item " + std::to_string(n + 1));
  WriteRecords(sync.Data(), "HTODO.DAT", todos);
  std::string description = "DESCRIPTION:";
  // The two characters backslash and n are the iCalendar escape for a line break, so the
  // description holds 20 lines, more than the page's 15 rows.
  for (int n = 1; n <= 20; ++n) description += "line " + std::to_string(n) + "\\n";
  const std::string longEvent = CalendarItem(
      "long", {"DTSTART;VALUE=DATE:19930310", "SUMMARY:line 1", description, "LOCATION:Room 5"});
  sync.WriteCalendarFile("long.ics", longEvent);
  sync.WriteCalendarFile("extra.ics", CalendarItem("extra", {"SUMMARY:One too many"}, "VTODO"));
  // 60 characters, 8 more than the 52 that a card line is cut to below.
  const std::string longName = "FN:" + std::string(60, 'n');
  const std::string card = ContactCard("wide", {longName, "TEL:555 €"});
  sync.WriteContactFile("wide.vcf", card);

  const ChildResult result = sync.Sync();
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  for (const char* said :
       {"extra.ics: all 15 to-do items are in use",
        "long.ics (\"line 1\"): text cut to the appointment page's 15 rows",
        "wide.vcf: card of line 1", "cut to 52 characters", "\"€\" is not in code page 437"}) {
    EXPECT_NE(result.errors.find(said), std::string::npos) << said << "\n" << result.errors;
  }
  const auto pages = Records<store::PageRecord>(sync.Data(), "HAPPOINT.dat");
  const auto day = std::find_if(pages.begin(), pages.end(),
                                [](const auto& page) { return page.title.Text() == "3/10/93"; });
  ASSERT_NE(day, pages.end());
  const Lines rows = exchange::PageRows(*day, exchange::kAppointmentLineLength);
  ASSERT_EQ(rows.size(), 15u);
  // The page keeps its first 15 rows and drops the rest, as the message above says.
  EXPECT_EQ(rows.back(), "line 15");
  EXPECT_EQ(UsedCards(sync.Data())[0][0], std::string(52, 'n'));

  // The cut versions are never written back over the fuller ones...
  ExpectNothingChangesOnASecondSync(sync);
  // The vdir files still hold the full text, byte for byte.
  EXPECT_EQ(sync.CalendarFiles().at("long.ics"), longEvent);
  EXPECT_EQ(sync.ContactFiles().at("wide.vcf"), card);
  // ...until the page itself changes here; what the page does not hold stays as it was.
  auto changed = Records<store::PageRecord>(sync.Data(), "HAPPOINT.dat");
  for (auto& page : changed) {
    if (page.title.Text() == "3/10/93") page.body[1] = 'L';
  }
  WriteRecords(sync.Data(), "HAPPOINT.dat", changed);
  const ChildResult pushed = sync.Sync();
  ASSERT_EQ(pushed.exitCode, 0) << pushed.errors;
  const std::string sent = sync.CalendarFiles().at("long.ics");
  EXPECT_EQ(Value(sent, "SUMMARY"), "Line 1");
  // LOCATION, which the page has no place for, is kept from the earlier vdir copy, and the date is
  // still the page's.
  EXPECT_EQ(Value(sent, "LOCATION"), "Room 5");
  EXPECT_EQ(Value(sent, "DTSTART"), "19930310");
}

TEST(VdirSync, AFirstSyncPairsItemsBothSidesHaveAlike) {
  SyncFixture sync;
  ASSERT_EQ(testsupport::RunProgram(sync.Data(), kEveryKind), 0);
  ASSERT_EQ(sync.Sync().exitCode, 0);
  // The same vdir met by a data directory that has never synced.
  std::filesystem::remove(sync.Data().PathOf("velmaro-state.sqlite"));
  std::filesystem::remove(sync.Data().PathOf("velmaro-state.sqlite-wal"));
  std::filesystem::remove(sync.Data().PathOf("velmaro-state.sqlite-shm"));
  const auto records = RecordFiles(sync.Data());
  const auto calendar = FilesOf(sync.Calendar());
  const auto contacts = FilesOf(sync.Contacts());
  const ChildResult result = sync.Sync();
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_NE(result.errors.find("0 to the vdir, 0 from the vdir"), std::string::npos)
      << result.errors;
  // Five pairs, the card and the four calendar items, are matched by content; nothing is copied
  // either way and no file changes.
  EXPECT_NE(result.errors.find("5 found alike"), std::string::npos) << result.errors;
  EXPECT_EQ(RecordFiles(sync.Data()), records);
  EXPECT_EQ(FilesOf(sync.Calendar()), calendar);
  EXPECT_EQ(FilesOf(sync.Contacts()), contacts);
  ExpectNothingChangesOnASecondSync(sync);
}

TEST(VdirSync, DamagedFilesAreNamedAndLeftAlone) {
  SyncFixture sync;
  ASSERT_EQ(testsupport::RunProgram(sync.Data(), ""), 0);
  // The length argument keeps the bytes after the embedded NUL, which a plain C string would cut
  // off.
  sync.WriteCalendarFile("junk.ics", std::string("\x00\xff\xfe BEGIN:VCALENDAR", 20));
  // An item that is begun and never ended.
  sync.WriteCalendarFile("open.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:open\r\n");
  sync.WriteCalendarFile("nouid.ics",
                         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//T//T//EN\r\nBEGIN:VEVENT\r\n"
                         "SUMMARY:No name\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  sync.WriteContactFile("bad.vcf",
                        "BEGIN:VCARD\r\nVERSION:9.9\r\nUID:bad\r\nFN:Nobody\r\nEND:VCARD\r\n");
  const auto records = RecordFiles(sync.Data());
  const auto calendar = FilesOf(sync.Calendar());
  const auto contacts = FilesOf(sync.Contacts());
  const ChildResult result = sync.Sync();
  // Damaged files are reported on standard error without failing the run, and none of them is
  // changed or imported.
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  for (const char* said :
       {"junk.ics has no UID; left alone", "open.ics has no UID; left alone",
        "nouid.ics has no UID; left alone", "bad.vcf: card of line 1: line 2: vCard version 9.9 is not known"}) {
    EXPECT_NE(result.errors.find(said), std::string::npos) << said << "\n" << result.errors;
  }
  EXPECT_EQ(RecordFiles(sync.Data()), records);
  EXPECT_EQ(FilesOf(sync.Calendar()), calendar);
  EXPECT_EQ(FilesOf(sync.Contacts()), contacts);

  // A state that is no database stops the run, naming it, and changes nothing.
  sync.Data().WriteFile("velmaro-state.sqlite", std::string(4096, 'x'));
  const ChildResult refused = sync.Sync();
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.errors.find("velmaro-state.sqlite"), std::string::npos) << refused.errors;
  EXPECT_EQ(RecordFiles(sync.Data()), records);
}

}  // namespace
}  // namespace sync_tests
