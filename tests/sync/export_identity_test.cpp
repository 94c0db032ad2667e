// Exports and imports name items as the sync does.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "exchange/exchange_fixture.h"
#include "store/records.h"
#include "support/headless_session.h"
#include "sync/sync_fixture.h"

namespace sync_tests {
namespace {

using exchange_tests::Records;

// Keystrokes run through the program; judging by the second test's expected records, they leave
// two cards (ACME with Bob Smith, and Zeta) and two appointment pages (Dentist on 3/5/93, Lunch on
// 3/6/93).
const char* kSomeOfEach =
    "key p\nkey a\ntype ACME\nkey Enter\ntype Bob Smith\nkey Esc\n"
    "key a\ntype Zeta\nkey Esc\nkey Esc\n"
    "key c\nkey a\ntype Dentist\nkey Esc\nkey Right\nkey a\ntype Lunch\nkey Esc\nkey Esc\n";

// UID -> DTSTAMP or REV of each item of an export.
std::map<std::string, std::string> Stamps(const std::string& text, const std::string& stamp) {
  std::map<std::string, std::string> stamps;
  size_t at = 0;
  // Each "\r\nUID:" starts one item, whose text runs from that UID line to the next "END:V". Value
  // takes the first UID and the first stamp line in it, or an empty stamp when there is none. A
  // repeated UID keeps the last item's stamp.
  while ((at = text.find("\r\nUID:", at)) != std::string::npos) {
    const std::string rest = text.substr(at + 2);
    const size_t end = rest.find("END:V");
    const std::string item = rest.substr(0, end);
    stamps[Value(item, "UID")] = Value(item, stamp);
    // Stepping past the marker lets the next find reach the following item instead of finding the
    // same one again.
    at += 6;
  }
  return stamps;
}

ChildResult Export(const SyncFixture& sync, const std::string& format) {
  return exchange_tests::RunExport(sync.Data(), {format});
}

TEST(ExportIdentity, NamesStayAndStampsMoveOnlyWithTheirItem) {
  SyncFixture sync;
  ASSERT_EQ(testsupport::RunProgram(sync.Data(), kSomeOfEach), 0);
  const auto cards = Stamps(Export(sync, "vcf").output, "REV");
  const auto events = Stamps(Export(sync, "ics").output, "DTSTAMP");
  ASSERT_EQ(cards.size(), 2u);
  ASSERT_EQ(events.size(), 2u);
  // Equal stamps after more than a second show that stamps come from the items, not from the time
  // of the export.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // a stamp has whole seconds
  EXPECT_EQ(Stamps(Export(sync, "vcf").output, "REV"), cards);
  EXPECT_EQ(Stamps(Export(sync, "ics").output, "DTSTAMP"), events);

  auto records = Records<store::PhoneCard>(sync.Data(), "HBPHONE.dat");
  // Changing one card's second line must move that card's REV alone and keep every UID, as the
  // loop below counts.
  records[1].cardLine2.Assign("Zed");
  WriteRecords(sync.Data(), "HBPHONE.dat", records);
  const auto after = Stamps(Export(sync, "vcf").output, "REV");
  ASSERT_EQ(after.size(), 2u);
  int moved = 0;
  for (const auto& [uid, stamp] : cards) {
    ASSERT_TRUE(after.contains(uid)) << uid;
    moved += after.at(uid) != stamp;
  }
  EXPECT_EQ(moved, 1);

  // The sync keeps the names the export gave.
  ASSERT_EQ(sync.Sync().exitCode, 0);
  for (const auto& [uid, stamp] : after) EXPECT_TRUE(sync.ContactFiles().contains(uid + ".vcf"));
  for (const auto& [uid, stamp] : events) EXPECT_TRUE(sync.CalendarFiles().contains(uid + ".ics"));
  EXPECT_EQ(Stamps(Export(sync, "vcf").output, "REV"), after);
}

TEST(ExportIdentity, AnImportOfAKnownUidUpdatesItsItem) {
  SyncFixture sync;
  ASSERT_EQ(testsupport::RunProgram(sync.Data(), kSomeOfEach), 0);
  std::string cards = Export(sync, "vcf").output;
  std::string calendar = Export(sync, "ics").output;
  // "FN:Bob Smith" is 12 characters, so the whole property is replaced and only the family name
  // changes.
  cards.replace(cards.find("FN:Bob Smith"), 12, "FN:Bob Jones");
  // Only the ":Lunch" part (6 characters) is replaced, so each line keeps its CRLF. The search
  // restarts from the start and ends because a rewritten line no longer reads ":Lunch\r\n".
  for (size_t at; (at = calendar.find(":Lunch\r\n")) != std::string::npos;) {
    calendar.replace(at, 6, ":Lunch at noon");
  }
  const ChildResult card = exchange_tests::RunImport(sync.Data(), "vcf", cards);
  ASSERT_EQ(card.exitCode, 0) << card.errors;
  // Zeta is in the book as the file has it; only Bob changed.
  EXPECT_NE(card.output.find("1 already in the phone book, 1 card updated by UID"),
            std::string::npos)
      << card.output;
  const ChildResult days = exchange_tests::RunImport(sync.Data(), "ics", calendar);
  ASSERT_EQ(days.exitCode, 0) << days.errors;
  // Both events carry UIDs the store already knows, so neither is added as new and both count as
  // updated.
  EXPECT_NE(days.output.find("0 events added to appointment pages"), std::string::npos)
      << days.output;
  EXPECT_NE(days.output.find("2 items updated by UID"), std::string::npos) << days.output;

  EXPECT_EQ(
      SeenInRecords(sync.Data()),
      (std::vector<std::string>{"card:ACME|Bob Jones|||||||||||||||", "card:Zeta||||||||||||||||",
                                "page:3/5/93|Dentist", "page:3/6/93|Lunch at noon"}));
}

}  // namespace
}  // namespace sync_tests
