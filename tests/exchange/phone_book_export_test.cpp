// velmaro-export vcf and csv on phone books made by scripted sessions, read back strictly.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "exchange/exchange_fixture.h"
#include "exchange/strict_csv.h"
#include "exchange/strict_vcard.h"
#include "support/headless_session.h"

namespace exchange_tests {
namespace {

using Parts = std::vector<std::string>;

// As long as typing at the end of a line makes them.
const std::string kLongName = "Café " + std::string(10, 'e') + std::string(36, 'x');    // 51
// Both lengths count characters, not bytes: é, ñ and ü take two bytes each in UTF-8.
const std::string kLongNote = std::string(20, 'n') + " é ñ ü " + std::string(34, 'z');  // 61

// A full card, a card deleted again (a free card between the others) and a company without a
// contact, with long lines and the characters vCard and CSV must escape.
std::string BusinessScript() {
  // Card lines follow the kind 1 CSV header below: company, contact, title, phone, fax, address,
  // city, state, zip, then notes. The third card has a blank middle note line that must survive.
  // PgUp, d, y deletes a card, which the assertions show stays as a free record between the other
  // two.
  return "key p\n" +
         AddCardScript({"ACME, Inc; \"best\"", "Bob Smith", "Boss", "555-1234", "555-9999",
                        "1 Main St", "Springfield", "IL", "62701", "Café note", "second line"}) +
         AddCardScript({"DELETE ME"}) +
         AddCardScript({kLongName, "", "", "", "", "", "", "", "", kLongNote, "", "back\\slash"}) +
         "key PgUp\nkey d\nkey y\nkey Esc\n";
}

// Lines in the kind 2 order: name, phone, work number, address, city, state, zip, comment, other,
// then one note line. The tests using it first write settings for kind 2.
std::string PersonalScript() {
  return "key p\n" +
         AddCardScript({"Jane Doe", "555-1111", "555-2222", "2 Elm St", "Shelbyville", "IL",
                        "62565", "met at the fair", "cousin", "likes tea"}) +
         "key Esc\n";
}

TEST(PhoneBookExport, BusinessCardsAsVCards) {
  TempDataDir dir;
  ASSERT_EQ(testsupport::RunProgram(dir, BusinessScript()), 0);
  // Three records but two used: the deleted card keeps its slot as a free card.
  ASSERT_EQ(Records<store::PhoneCard>(dir, "HBPHONE.dat").size(), 3u);
  ASSERT_EQ(UsedCards(dir).size(), 2u);

  const ChildResult result = RunExport(dir, {"vcf"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  std::vector<VCard> cards;
  ASSERT_NO_THROW(cards = ParseVCardsStrictly(result.output)) << result.output;
  ASSERT_EQ(cards.size(), 2u);

  const VCard& bob = cards[0];
  // A card with a contact stands for a person, so it has no KIND; the contact gives FN and N.
  EXPECT_FALSE(bob.Has("KIND"));
  EXPECT_EQ(bob.One("FN").Value(), "Bob Smith");
  EXPECT_EQ(bob.One("N").parts, (Parts{"Smith", "Bob", "", "", ""}));
  // One part although the company holds ";", "," and quotes: the strict reader would split at an
  // unescaped ";" and refuse an unescaped ",".
  EXPECT_EQ(bob.One("ORG").parts, Parts{"ACME, Inc; \"best\""});
  EXPECT_EQ(bob.One("TITLE").Value(), "Boss");
  EXPECT_EQ(bob.One("TEL", "TYPE=work").Value(), "555-1234");
  EXPECT_EQ(bob.One("TEL", "TYPE=fax").Value(), "555-9999");
  EXPECT_EQ(bob.All("TEL").size(), 2u);
  EXPECT_EQ(bob.One("ADR", "TYPE=work").parts,
            (Parts{"", "", "1 Main St", "Springfield", "IL", "62701", ""}));
  // Note lines join with a newline, written as \n in the text.
  EXPECT_EQ(bob.One("NOTE").Value(), "Café note\nsecond line");

  // Without a contact the card stands for the company.
  const VCard& company = cards[1];
  EXPECT_EQ(company.One("KIND").Value(), "org");
  EXPECT_EQ(company.One("FN").Value(), kLongName);
  EXPECT_EQ(company.One("ORG").parts, Parts{kLongName});
  EXPECT_FALSE(company.Has("N"));
  EXPECT_FALSE(company.Has("TEL"));
  EXPECT_FALSE(company.Has("ADR"));
  // The blank middle note line stays, giving two newlines; the backslash comes back as one.
  EXPECT_EQ(company.One("NOTE").Value(), kLongNote + "\n\nback\\slash");
}

TEST(PhoneBookExport, PersonalCardsAsVCards) {
  TempDataDir dir;
  WriteSettings(dir, 2, 6);
  ASSERT_EQ(testsupport::RunProgram(dir, PersonalScript()), 0);
  const ChildResult result = RunExport(dir, {"vcf"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  std::vector<VCard> cards;
  ASSERT_NO_THROW(cards = ParseVCardsStrictly(result.output)) << result.output;
  ASSERT_EQ(cards.size(), 1u);
  const VCard& jane = cards[0];
  EXPECT_EQ(jane.One("FN").Value(), "Jane Doe");
  EXPECT_EQ(jane.One("N").parts, (Parts{"Doe", "Jane", "", "", ""}));
  EXPECT_FALSE(jane.Has("ORG"));
  // In the personal kind the second number line is the work number and the first the home number.
  EXPECT_EQ(jane.One("TEL", "TYPE=work").Value(), "555-2222");
  ASSERT_EQ(jane.All("TEL").size(), 2u);
  EXPECT_EQ(jane.One("TEL", "TYPE=home").Value(), "555-1111");
  EXPECT_EQ(jane.One("ADR").parts, (Parts{"", "", "2 Elm St", "Shelbyville", "IL", "62565", ""}));
  // Comment and other leave as the program's own X- properties.
  EXPECT_EQ(jane.One("X-VELMARO-COMMENT").Value(), "met at the fair");
  EXPECT_EQ(jane.One("X-VELMARO-OTHER").Value(), "cousin");
  EXPECT_EQ(jane.One("NOTE").Value(), "likes tea");
}

// N in the parts readers file a name by, and each number with the TYPE its label (or its own
// text) gives, so that address books and phones file it; every card under the sync's UID.
TEST(PhoneBookExport, StructuredNamesTypedNumbersAndUids) {
  struct Case {
    std::string contact;
    std::string phone;
    Parts name;
    std::string phoneType;
  };
  const Case cases[] = {
      {"Dr. Ana María Ibáñez-Ordóñez, Jr.",
       "555-0100",
       {"Ibáñez-Ordóñez", "Ana María", "", "Dr.", "Jr."},
       "TYPE=work"},
      {"JOHN Q SMITH", "0170 555 CELL", {"SMITH", "JOHN Q", "", "", ""}, "TYPE=cell"},
      {"Smith, John", "555-0101", {"Smith", "John", "", "", ""}, "TYPE=work"},
      {"MR. BOB JONES III", "555-0102", {"JONES", "BOB", "", "MR.", "III"}, "TYPE=work"},
      {"Madonna", "mobile 555-0103", {"Madonna", "", "", "", ""}, "TYPE=cell"},
  };
  std::string script = "key p\n";
  for (const Case& c : cases) {
    // Company ACME, the case's contact, no title, its phone and the shared fax number.
    script += AddCardScript({"ACME", c.contact, "", c.phone, "555-0999"});
  }
  TempDataDir dir;
  ASSERT_EQ(testsupport::RunProgram(dir, script + "key Esc\n"), 0);
  const ChildResult result = RunExport(dir, {"vcf"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  std::vector<VCard> cards;
  ASSERT_NO_THROW(cards = ParseVCardsStrictly(result.output)) << result.output;
  // One vCard per case, in the order the cards were added, which the indexing below relies on.
  ASSERT_EQ(cards.size(), std::size(cases));
  std::set<std::string> uids;
  for (size_t n = 0; n < cards.size(); ++n) {
    const Case& c = cases[n];
    EXPECT_EQ(cards[n].One("FN").Value(), c.contact);
    EXPECT_EQ(cards[n].One("N").parts, c.name) << c.contact;
    EXPECT_EQ(cards[n].One("TEL", c.phoneType).Value(), c.phone) << c.contact;
    EXPECT_EQ(cards[n].One("TEL", "TYPE=fax").Value(), "555-0999");
    uids.insert(cards[n].One("UID").Value());
  }
  EXPECT_EQ(uids.size(), cards.size());
  // The UIDs must differ, and one must be velmaro-card-0; the failure message calls anything else
  // not the sync's name.
  EXPECT_TRUE(uids.contains("velmaro-card-0")) << "not the sync's name";
}

// The card screen takes 62 characters a note line; the record holds 70, and a card written
// elsewhere may use them. Its export comes back wrapped, and is still the same card.
TEST(PhoneBookExport, ANoteLineLongerThanTheScreensIsTheSameCardOnImport) {
  TempDataDir dir;
  ASSERT_EQ(testsupport::RunProgram(dir, "key p\n" + AddCardScript({"ACME", "Bob"}) + "key Esc\n"),
            0);
  auto records = Records<store::PhoneCard>(dir, "HBPHONE.dat");
  ASSERT_EQ(records.size(), 1u);
  // 19 + 44 + 7 = 70 bytes, the record's whole note line and more than the screen's 62.
  const std::string longLine = "seventy characters " + std::string(44, 'x') + " at end";
  ASSERT_EQ(longLine.size(), 70u);
  records[0].noteLine1.Assign(longLine);
  // Writes the one edited record back as the whole file.
  dir.WriteFile("HBPHONE.dat",
                std::string_view(reinterpret_cast<const char*>(records.data()), sizeof records[0]));
  const ChildResult exported = RunExport(dir, {"vcf"});
  ASSERT_EQ(exported.exitCode, 0) << exported.errors;

  TempDataDir elsewhere;  // the same cards, no sync has named them
  elsewhere.WriteFile("HBPHONE.dat", std::string_view(reinterpret_cast<const char*>(records.data()),
                                                      sizeof records[0]));
  // Both directories must report the card as already present and keep every byte. That includes
  // elsewhere, where no sync state names the card, so the match must come from the card's content
  // despite the wrapped note.
  for (const TempDataDir* target : {&dir, &elsewhere}) {
    const auto before = Snapshot(*target);
    const ChildResult imported = RunImport(*target, "vcf", exported.output);
    ASSERT_EQ(imported.exitCode, 0) << imported.errors;
    EXPECT_EQ(Snapshot(*target), before) << imported.errors;
    EXPECT_NE(imported.output.find("0 cards added (0 into free cards, 0 appended), 1 already in "
                                   "the phone book, 0 cards updated by UID"),
              std::string::npos)
        << imported.output;
  }
}

// "FN:x" and then two-byte characters: the 75th byte is the second half of one of them.
TEST(PhoneBookExport, FoldsLongLinesBetweenCharacters) {
  // x, then 50 two-byte characters: FN:x plus 100 bytes makes a 104-byte line, which must fold.
  // The strict reader refuses a continuation that starts inside a character.
  std::string name = "x";
  for (int i = 0; i < 50; ++i) name += "é";
  TempDataDir dir;
  ASSERT_EQ(testsupport::RunProgram(dir, "key p\n" + AddCardScript({name}) + "key Esc\n"), 0);
  const ChildResult result = RunExport(dir, {"vcf"});
  ASSERT_EQ(result.exitCode, 0);
  // A fold is CR LF followed by one blank.
  EXPECT_NE(result.output.find("\r\n "), std::string::npos) << "not folded";
  std::vector<VCard> cards;
  ASSERT_NO_THROW(cards = ParseVCardsStrictly(result.output)) << result.output;
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].One("FN").Value(), name);
}

// The header row holds the kind's field labels. The freed card leaves no row, and multi-line notes
// and fields with commas or quotes come back whole through quoting.
TEST(PhoneBookExport, CsvHeadedByTheLabelsOfTheBooksKind) {
  struct Case {
    int kind;
    std::string script;
    std::vector<std::vector<std::string>> rows;
  };
  const Case cases[] = {
      {1,
       BusinessScript(),
       {{"COMPANY", "CONTACT", "TITLE", "PHONE", "FAX #", "ADDRESS", "CITY", "STATE", "ZIP",
         "NOTES"},
        {"ACME, Inc; \"best\"", "Bob Smith", "Boss", "555-1234", "555-9999", "1 Main St",
         "Springfield", "IL", "62701", "Café note\nsecond line"},
        {kLongName, "", "", "", "", "", "", "", "", kLongNote + "\n\nback\\slash"}}},
      {2,
       PersonalScript(),
       {{"NAME", "PHONE", "WORK #", "ADDRESS", "CITY", "STATE", "ZIP", "COMMENT", "OTHER", "NOTES"},
        {"Jane Doe", "555-1111", "555-2222", "2 Elm St", "Shelbyville", "IL", "62565",
         "met at the fair", "cousin", "likes tea"}}},
  };
  for (const Case& c : cases) {
    TempDataDir dir;
    // The 6 is the planner start hour and plays no part in the phone book.
    WriteSettings(dir, c.kind, 6);
    ASSERT_EQ(testsupport::RunProgram(dir, c.script), 0);
    const ChildResult result = RunExport(dir, {"csv"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    std::vector<std::vector<std::string>> rows;
    ASSERT_NO_THROW(rows = ParseCsvStrictly(result.output)) << result.output;
    EXPECT_EQ(rows, c.rows) << "kind " << c.kind;
  }
}

TEST(PhoneBookExport, CsvWithAByteOrderMarkForSpreadsheets) {
  TempDataDir dir;
  WriteSettings(dir, 2, 6);
  ASSERT_EQ(testsupport::RunProgram(dir, PersonalScript()), 0);
  const ChildResult plain = RunExport(dir, {"csv"});
  // --bom is taken before the format as well as after it.
  const ChildResult marked = RunExport(dir, {"--bom", "csv"});
  ASSERT_EQ(plain.exitCode, 0) << plain.errors;
  ASSERT_EQ(marked.exitCode, 0) << marked.errors;
  EXPECT_EQ(plain.output.find("\xEF\xBB\xBF"), std::string::npos);
  // The UTF-8 byte order mark, placed before otherwise identical text.
  EXPECT_EQ(marked.output, "\xEF\xBB\xBF" + plain.output);

  const ChildResult wrong = RunExport(dir, {"vcf", "--bom"});
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_NE(wrong.errors.find("--bom is for csv only"), std::string::npos) << wrong.errors;
  // A refused command writes nothing to standard output.
  EXPECT_EQ(wrong.output, "");
}

}  // namespace
}  // namespace exchange_tests
