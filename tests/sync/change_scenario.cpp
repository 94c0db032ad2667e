/*
 * Builds a sync scenario. The program runs headless to create the items through its keys, and a
 * first sync sets the baseline. The data files are then edited directly as records, while the vdir
 * is changed by rewriting, removing and adding files. ExpectChangesSynced compares both sides
 * after a later sync, including the conflict copy for the page changed on both sides.
 */
#include "sync/change_scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <regex>

#include "exchange/exchange_fixture.h"
#include "exchange/page_layout.h"
#include "store/records.h"
#include "support/headless_session.h"

namespace sync_tests {

namespace {

using exchange_tests::Records;
using Lines = std::vector<std::string>;

// The first file whose property has the value; an empty name when none has it.
std::string FileWith(const std::map<std::string, std::string>& files, const std::string& name,
                     const std::string& value) {
  for (const auto& [file, text] : files) {
    if (Value(text, name) == value) return file;
  }
  return {};
}

// from is a regular expression; the plain words passed here match themselves.
std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
  return std::regex_replace(text, std::regex(from), to);
}

}  // namespace

void PrepareChanges(const SyncFixture& sync) {
  // Drives the program through its keys, and it must exit 0 before the first sync.
  ASSERT_EQ(testsupport::RunProgram(
                sync.Data(),
                "key p\nkey a\ntype ACME\nkey Enter\ntype Bob\nkey Esc\n"
                "key a\ntype Zeta\nkey Enter\ntype Zed\nkey Esc\nkey Esc\n"
                "key c\nkey a\ntype Dentist\nkey Esc\n"
                "key Alt+A\nkey Down\nkey Down\nkey Down\nkey Enter\ntype Meeting\nkey Enter\n"
                "key Esc\nkey Esc\n"
                "key t\nkey Enter\nkey u\ntype Buy milk\nkey Esc\nkey Esc\nkey Esc\n"),
            0);
  // The first sync sets the baseline, so each later edit counts as a change on one side.
  const ChildResult first = sync.Sync();
  ASSERT_EQ(first.exitCode, 0) << first.errors;

  auto cards = Records<store::PhoneCard>(sync.Data(), "HBPHONE.dat");
  ASSERT_EQ(cards[0].cardLine2.Text(), "Bob");
  // Records are edited in the file itself, not through the program.
  cards[0].cardLine2.Assign("Robert");
  WriteRecords(sync.Data(), "HBPHONE.dat", cards);
  auto todos = Records<store::PageRecord>(sync.Data(), "HTODO.DAT");
  // Zeroing the whole record, title included, removes the to-do on this side.
  std::memset(&todos[0], 0, sizeof todos[0]);
  WriteRecords(sync.Data(), "HTODO.DAT", todos);
  auto pages = Records<store::PageRecord>(sync.Data(), "HAPPOINT.dat");
  for (auto& page : pages) {
    if (page.title.Text() == "3/5/93") exchange::FillBody(page, {"Dentist 10am"}, 49, 15);
  }
  WriteRecords(sync.Data(), "HAPPOINT.dat", pages);

  // Both vdir snapshots are taken before any vdir edit, so FileWith finds the original items.
  const auto calendar = sync.CalendarFiles();
  const auto contacts = sync.ContactFiles();
  const std::string meeting = FileWith(calendar, "SUMMARY", "Meeting");
  sync.WriteCalendarFile(meeting, Replaced(calendar.at(meeting), "Meeting", "Meeting moved"));
  const std::string dentist = FileWith(calendar, "SUMMARY", "Dentist");
  sync.WriteCalendarFile(dentist, Replaced(calendar.at(dentist), "Dentist", "Dentist 11am"));
  // Deleting the file is how Zed's card is removed on the vdir side.
  std::filesystem::remove(sync.Contacts() / FileWith(contacts, "FN", "Zed"));
  sync.WriteCalendarFile("party.ics",
                         CalendarItem("party", {"DTSTART;VALUE=DATE:19930306", "SUMMARY:Party"}));
  sync.WriteContactFile("carol.vcf", ContactCard("carol", {"FN:Carol", "ORG:Beta"}));
}

void ExpectChangesSynced(const SyncFixture& sync) {
  // The dentist page keeps the local text and gains a conflict copy holding the vdir's text.
  EXPECT_EQ(SeenInRecords(sync.Data()),
            (Lines{"card:ACME|Robert|||||||||||||||",  //
                   "card:Beta|Carol|||||||||||||||",
                   "hour:3/5/93 3 Meeting moved",  //
                   "page:3/5/93|Dentist 10am|[conflict copy]|Dentist 11am", "page:3/6/93|Party"}));
  const auto todos = Records<store::PageRecord>(sync.Data(), "HTODO.DAT");
  // The deletion was carried: no to-do has a title, so "Buy milk" did not come back from the vdir.
  EXPECT_TRUE(std::all_of(todos.begin(), todos.end(),
                          [](const auto& todo) { return todo.title.Text().empty(); }));

  Lines calendar;
  for (const auto& [name, text] : sync.CalendarFiles()) {
    calendar.push_back(Value(text, "SUMMARY") + " " + Value(text, "DTSTART"));
  }
  std::sort(calendar.begin(), calendar.end());
  // Sorted because file names are not fixed; the meeting is a timed 9:00 item, the others
  // whole-day dates.
  EXPECT_EQ(calendar, (Lines{"Dentist 10am 19930305", "Meeting moved 19930305T090000",
                             "Party 19930306", "[conflict copy] 19930305"}));
  Lines contacts;
  for (const auto& [name, text] : sync.ContactFiles()) contacts.push_back(Value(text, "FN"));
  std::sort(contacts.begin(), contacts.end());
  EXPECT_EQ(contacts, (Lines{"Carol", "Robert"}));
}

}  // namespace sync_tests
