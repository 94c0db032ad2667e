// The whole round trip through a real Radicale server and real vdirsyncer: velmaro-sync
// --vdirsyncer carries Velmaro's changes to the server and the server's into the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "exchange/exchange_fixture.h"
#include "exchange/page_layout.h"
#include "store/records.h"
#include "support/headless_session.h"
#include "sync/radicale_server.h"
#include "sync/sync_fixture.h"

namespace sync_tests {
namespace {

using exchange_tests::Records;
using Lines = std::vector<std::string>;

// Every test gets a fresh data directory, vdirs and server. SetUp skips the test when a tool is
// missing and stops it when the server or discover fails.
class ServerSync : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("/usr/bin/radicale") || !fs::exists("/usr/bin/vdirsyncer") ||
        !fs::exists("/usr/bin/curl")) {
      GTEST_SKIP() << "radicale, vdirsyncer or curl is not installed (scripts/setup.sh)";
    }
    fs::create_directories(sync_.Root() / "server");
    // The server's folder lies inside the fixture's root, so it is removed together with the
    // vdirs.
    server_ = std::make_unique<RadicaleServer>(sync_.Root() / "server");
    ASSERT_TRUE(server_->Ok()) << "radicale did not start";
    config_ = server_->ConfigureVdirsyncer(sync_.Contacts(), sync_.Calendar());
    ASSERT_FALSE(config_.empty()) << "vdirsyncer discover failed";
  }

  // One round trip: vdirsyncer, velmaro-sync, vdirsyncer.
  ChildResult RoundTrip() const {
    // EXPECT rather than ASSERT lets the test go on and check what the run printed.
    const ChildResult result = sync_.Sync({"--vdirsyncer", "--vdirsyncer-config", config_});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    return result;
  }

  // The values of name in the server's items of collection, sorted.
  Lines OnServer(const std::string& collection, const std::string& name) const {
    // An item without the property contributes an empty string, as the conflict test expects for
    // TITLE; sorting hides the directory's order.
    Lines values;
    for (const std::string& item : server_->ItemsOf(collection))
      values.push_back(Value(item, name));
    std::sort(values.begin(), values.end());
    return values;
  }

  // Declared before server_, so it is destroyed after it: the server stops before the fixture
  // removes the folder the server runs in.
  SyncFixture sync_;
  std::unique_ptr<RadicaleServer> server_;
  std::string config_;
};

// Each UID matches the file name it is put under. The DATE-only starts 19930306 and 19930307
// appear as pages 3/6/93 and 3/7/93.
const std::string kCarol = ContactCard("carol", {"FN:Carol", "ORG:Beta"});
const std::string kParty = CalendarItem("party", {"DTSTART;VALUE=DATE:19930306", "SUMMARY:Party"});
const std::string kPicnic =
    CalendarItem("picnic", {"DTSTART;VALUE=DATE:19930307", "SUMMARY:Picnic"});

TEST_F(ServerSync, AddsEditsAndDeletesTravelBothWays) {
  ASSERT_EQ(testsupport::RunProgram(sync_.Data(),
                                    "key p\nkey a\ntype ACME\nkey Enter\ntype Bob\nkey Esc\n"
                                    "key Esc\n"),
            0);
  // The first round trip must carry the typed card to the server.
  RoundTrip();
  EXPECT_EQ(OnServer("contacts", "FN"), Lines{"Bob"});

  // Made on the server: a contact and an event arrive in the records.
  ASSERT_EQ(server_->Put("contacts/carol.vcf", kCarol, "text/vcard"), 201);
  ASSERT_EQ(server_->Put("calendar/party.ics", kParty, "text/calendar"), 201);
  // vdirsyncer will not empty a whole collection on one side's word: one event stays.
  ASSERT_EQ(server_->Put("calendar/picnic.ics", kPicnic, "text/calendar"), 201);
  RoundTrip();
  EXPECT_EQ(SeenInRecords(sync_.Data()),
            (Lines{"card:ACME|Bob|||||||||||||||", "card:Beta|Carol|||||||||||||||",
                   "page:3/6/93|Party", "page:3/7/93|Picnic"}));

  // Edited on each side.
  ASSERT_EQ(server_->Put("contacts/carol.vcf", ContactCard("carol", {"FN:Carol", "ORG:Gamma"}),
                         "text/vcard"),
            201);
  auto cards = Records<store::PhoneCard>(sync_.Data(), "HBPHONE.dat");
  cards[0].cardLine2.Assign("Robert");
  WriteRecords(sync_.Data(), "HBPHONE.dat", cards);
  RoundTrip();
  EXPECT_EQ(SeenInRecords(sync_.Data()),
            (Lines{"card:ACME|Robert|||||||||||||||", "card:Gamma|Carol|||||||||||||||",
                   "page:3/6/93|Party", "page:3/7/93|Picnic"}));
  EXPECT_EQ(OnServer("contacts", "FN"), (Lines{"Carol", "Robert"}));

  // Deleted on each side: the card blanked as the phone book deletes it, the page freed.
  ASSERT_EQ(server_->Delete("calendar/party.ics"), 200);
  cards = Records<store::PhoneCard>(sync_.Data(), "HBPHONE.dat");
  std::memset(&cards[0], 0, sizeof cards[0]);
  WriteRecords(sync_.Data(), "HBPHONE.dat", cards);
  RoundTrip();
  EXPECT_EQ(SeenInRecords(sync_.Data()),
            (Lines{"card:Gamma|Carol|||||||||||||||", "page:3/7/93|Picnic"}));
  EXPECT_EQ(OnServer("contacts", "FN"), Lines{"Carol"});
  EXPECT_EQ(OnServer("calendar", "SUMMARY"), Lines{"Picnic"});

  // Nothing changed: no file rewritten on either side, nothing sent to the server.
  const auto records = FilesOf(sync_.Data().Path());
  const auto contacts = FilesOf(sync_.Contacts());
  const auto calendar = FilesOf(sync_.Calendar());
  const auto serverContacts = FilesOf(server_->CollectionFolder("contacts"));
  // The server log counts taken here must not grow during the quiet run.
  const int puts = server_->Requests("PUT");
  const int deletes = server_->Requests("DELETE");
  ExpectQuietRun(RoundTrip());
  auto recordsAfter = FilesOf(sync_.Data().Path());
  EXPECT_EQ(recordsAfter, records);
  EXPECT_EQ(FilesOf(sync_.Contacts()), contacts);
  EXPECT_EQ(FilesOf(sync_.Calendar()), calendar);
  EXPECT_EQ(FilesOf(server_->CollectionFolder("contacts")), serverContacts);
  EXPECT_EQ(server_->Requests("PUT"), puts);
  EXPECT_EQ(server_->Requests("DELETE"), deletes);
}

TEST_F(ServerSync, AConflictKeepsBothAndACutEventStaysWholeOnTheServer) {
  ASSERT_EQ(testsupport::RunProgram(sync_.Data(),
                                    "key p\nkey a\ntype ACME\nkey Enter\ntype Bob\nkey Esc\n"
                                    "key Esc\n"),
            0);
  RoundTrip();
  // The first card gets the UID velmaro-card-0 and the file name built from it.
  ASSERT_EQ(OnServer("contacts", "UID"), Lines{"velmaro-card-0"});
  // The server adds a TITLE while the records rename the same card, so both sides change between
  // round trips.
  ASSERT_EQ(server_->Put("contacts/velmaro-card-0.vcf",
                         ContactCard("velmaro-card-0", {"FN:Bob", "ORG:ACME", "TITLE:Boss"}),
                         "text/vcard"),
            201);
  auto cards = Records<store::PhoneCard>(sync_.Data(), "HBPHONE.dat");
  cards[0].cardLine2.Assign("Robert");
  WriteRecords(sync_.Data(), "HBPHONE.dat", cards);
  const ChildResult conflict = RoundTrip();
  EXPECT_NE(conflict.errors.find("1 conflict (both versions kept)"), std::string::npos)
      << conflict.errors;
  // The records keep the local edit and gain the server's version as a card whose first line is
  // marked "[conflict]"; afterwards the server holds both.
  EXPECT_EQ(SeenInRecords(sync_.Data()), (Lines{"card:ACME|Robert|||||||||||||||",
                                                "card:[conflict] ACME|Bob|Boss||||||||||||||"}));
  EXPECT_EQ(OnServer("contacts", "FN"), (Lines{"Bob", "Robert"}));
  EXPECT_EQ(OnServer("contacts", "TITLE"), (Lines{"", "Boss"}));

  // Twenty lines do not fit a page of fifteen: they come in cut, and stay whole on the server.
  std::string description = "DESCRIPTION:";
  // "\\n" writes a backslash and an n, iCalendar's escaped line break, so the description has
  // twenty lines.
  for (int n = 1; n <= 20; ++n) description += "line " + std::to_string(n) + "\\n";
  ASSERT_EQ(server_->Put("calendar/long.ics",
                         CalendarItem("long", {"DTSTART;VALUE=DATE:19930310", "SUMMARY:line 1",
                                               description}),
                         "text/calendar"),
            201);
  const ChildResult cut = RoundTrip();
  EXPECT_NE(cut.errors.find("text cut to the appointment page's 15 rows"), std::string::npos)
      << cut.errors;
  const auto pages = Records<store::PageRecord>(sync_.Data(), "HAPPOINT.dat");
  // The cut event's page is found by its title, the date 3/10/93.
  const auto page = std::find_if(pages.begin(), pages.end(),
                                 [](const auto& p) { return p.title.Text() == "3/10/93"; });
  ASSERT_NE(page, pages.end());
  EXPECT_EQ(exchange::PageRows(*page, exchange::kAppointmentLineLength).size(), 15u);
  // A snapshot of the server's calendar files: the next round trip must not send the cut version
  // back.
  const auto whole = FilesOf(server_->CollectionFolder("calendar"));
  RoundTrip();
  EXPECT_EQ(FilesOf(server_->CollectionFolder("calendar")), whole);
  const Lines descriptions = OnServer("calendar", "DESCRIPTION");
  ASSERT_EQ(descriptions.size(), 1u);
  // The server's copy still holds the last line.
  EXPECT_NE(descriptions[0].find("line 20"), std::string::npos) << descriptions[0];
}

}  // namespace
}  // namespace sync_tests
