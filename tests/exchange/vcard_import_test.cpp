// velmaro-import vcf: cards of other data directories and of other programs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/exchange_fixture.h"
#include "platform/files/data_lock.h"
#include "support/headless_session.h"

namespace exchange_tests {
namespace {

using Lines = std::vector<std::string>;

// Pads the given lines with empty strings to sixteen, so an expected card names only its leading
// lines: Card({"Ann"}) is "Ann" followed by fifteen empty lines. A list longer than sixteen would
// be cut to sixteen.
Lines Card(Lines lines) {
  lines.resize(16);
  return lines;
}

// Turns the two UTF-8 bytes of "é" into the single code page 437 byte 0x82, the form a card
// stores. Every other byte is copied unchanged, so only "é" is converted.
std::string Cp437(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "é") == 0) {
      out += '\x82';
      // Skips the second byte of the pair, which the 0x82 already stands for.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A fresh data directory, as the program leaves it after its first start: one free card.
void StartFresh(const TempDataDir& dir, int kind) {
  // The settings pick the book kind. The kind decides which card lines the tests expect: the kind
  // 1 cases start with a company line, and the kind 2 cases start with a person's name.
  WriteSettings(dir, kind, 6);
  // Runs the program once with an empty script so that it makes its files, including the one free
  // card that an import fills first.
  ASSERT_EQ(testsupport::RunProgram(dir, ""), 0);
}

TEST(VCardImport, AnExportOfAnotherDataDirectoryGivesTheSameCards) {
  struct Case {
    int kind;
    std::string script;
  };
  // The kind 1 script gives three cards with quotes, semicolons, backslashes, an "é", a double
  // space and lines of 52 and 62 characters. The kind 2 script gives two cards. Together they
  // check that the characters vCard escapes survive the round trip.
  const Case cases[] = {
      {1, "key p\n" +
              AddCardScript({"ACME, Inc; \"best\"", "Bob Smith", "Boss", "555-1234", "555-9999",
                             "1 Main St", "Springfield", "IL", "62701", "Café note", "", "third"}) +
              AddCardScript({"Solo\\Company;", "", "", "", "", "", "", "", "", "back\\slash"}) +
              AddCardScript({std::string(52, 'w'), "x  y", "", "", "", "", "", "", "",
                             std::string(62, 'n')}) +
              "key Esc\n"},
      {2, "key p\n" +
              AddCardScript({"Jane Doe", "555-1111", "555-2222", "2 Elm St", "Shelbyville", "IL",
                             "62565", "met at the fair", "cousin", "likes tea"}) +
              AddCardScript({"Madonna", "", "", "", "", "", "", "", "other"}) + "key Esc\n"},
  };
  for (const Case& c : cases) {
    TempDataDir source;
    WriteSettings(source, c.kind, 6);
    ASSERT_EQ(testsupport::RunProgram(source, c.script), 0);
    const std::vector<Lines> cards = UsedCards(source);
    // Checks that the scripts really made the cards, so the comparison below is not between two
    // empty lists.
    ASSERT_EQ(cards.size(), c.kind == 1 ? 3u : 2u);
    const ChildResult exported = RunExport(source, {"vcf"});
    ASSERT_EQ(exported.exitCode, 0) << exported.errors;

    TempDataDir target;
    // The target is fresh rather than empty, so the first imported card must take the free card
    // instead of being appended.
    StartFresh(target, c.kind);
    const ChildResult imported = RunImport(target, "vcf", exported.output);
    ASSERT_EQ(imported.exitCode, 0) << imported.errors;
    EXPECT_EQ(UsedCards(target), cards) << "kind " << c.kind << "\n" << imported.errors;
    // The first card took the free card of the fresh file, the others came behind it.
    EXPECT_EQ(Records<store::PhoneCard>(target, "HBPHONE.dat").size(), cards.size());
    // With three cards, the text searched for is "3 cards added (1 into free cards, 2 appended)".
    EXPECT_NE(imported.output.find(std::to_string(cards.size()) +
                                   " cards added (1 into free "
                                   "cards, " +
                                   std::to_string(cards.size() - 1) + " appended)"),
              std::string::npos)
        << imported.output;

    // Importing the same file again adds nothing.
    const auto before = Snapshot(target);
    // The second import must recognize every card as already present. The snapshot comparison
    // shows that nothing was rewritten, not just that no card was added.
    const ChildResult again = RunImport(target, "vcf", exported.output);
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(Snapshot(target), before);
    EXPECT_NE(again.output.find("0 cards added"), std::string::npos) << again.output;
  }
}

// The script adds three cards, goes back one with PgUp and deletes SECOND. This leaves a free card
// in the middle of the file while the file keeps its three records.
TEST(VCardImport, FillsTheLowestFreeCardFirst) {
  TempDataDir dir;
  ASSERT_EQ(testsupport::RunProgram(dir, "key p\n" + AddCardScript({"FIRST"}) +
                                             AddCardScript({"SECOND"}) + AddCardScript({"THIRD"}) +
                                             "key PgUp\nkey d\nkey y\nkey Esc\n"),
            0);
  // Deleting frees a card in place and does not shrink the file.
  ASSERT_EQ(Records<store::PhoneCard>(dir, "HBPHONE.dat").size(), 3u);
  const ChildResult result = RunImport(
      dir, "vcf",
      "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:org\r\nFN:NEW ONE\r\nORG:NEW ONE\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:NEWER\r\nEND:VCARD\r\n");
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const auto records = Records<store::PhoneCard>(dir, "HBPHONE.dat");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(CardLines(records[0]), Card({"FIRST"}));
  // The first vCard lands in the freed second record. Its FN and ORG say the same thing, and the
  // card holds that text once. NEWER finds no free card left and is appended as the fourth record.
  EXPECT_EQ(CardLines(records[1]), Card({"NEW ONE"}));
  EXPECT_EQ(CardLines(records[2]), Card({"THIRD"}));
  EXPECT_EQ(CardLines(records[3]), Card({"NEWER"}));
}

// The two vCards in one file are identical, so the second counts as already present. The message
// then uses the singular "card".
TEST(VCardImport, AContactTwiceInTheFileGivesOneCard) {
  TempDataDir dir;
  StartFresh(dir, 1);
  const std::string ann = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann\r\nEND:VCARD\r\n";
  const ChildResult result = RunImport(dir, "vcf", ann + ann);
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(UsedCards(dir), std::vector<Lines>{Card({"Ann"})});
  EXPECT_NE(result.output.find("1 card added (1 into free cards, 0 appended), 1 already"),
            std::string::npos)
      << result.output;
}

// A vCard 3.0 of another program: more than a card holds, longer than the screen takes, and a
// character code page 437 lacks.
TEST(VCardImport, CutsToTheScreenAndSaysWhatItCutOrLeftOut) {
  // The name is 56 characters, 4 more than the 52 a card line takes, so the card keeps only its
  // first 52.
  const std::string longName = std::string(50, 'a') + " Smith";  // 56 characters
  std::string notes;
  // "\\n" is vCard's escaped line break, so NOTE holds nine lines. The card keeps seven of them,
  // the lines that fill it up to its sixteenth line.
  for (int i = 1; i <= 9; ++i) notes += "note " + std::to_string(i) + "\\n";
  const std::string input =
      "BEGIN:VCARD\r\n"
      "VERSION:3.0\r\n"
      "N:Smith;" +
      std::string(50, 'a') +
      ";;;\r\n"
      "FN:" +
      longName +
      "\r\n"
      "ORG:Widgets Ltd;Sales\r\n"
      "TITLE:Head of € sales\r\n"
      "TEL;TYPE=CELL:+1 555 0100\r\n"
      "TEL;TYPE=WORK,VOICE:+1 555 0199\r\n"
      "TEL;TYPE=WORK,FAX:+1 555 0198\r\n"
      "item1.ADR;TYPE=WORK:;Suite 5;12 Long Rd;Leeds;;LS1 4AP;United Kingdom\r\n"
      "EMAIL;TYPE=INTERNET:ann@example.org\r\n"
      "NOTE:" +
      notes +
      "\r\n"
      "X-ABUID:1234\r\n"
      "PHOTO;ENCODING=b;TYPE=JPEG:AAAA\r\n"
      "END:VCARD\r\n";
  TempDataDir dir;
  StartFresh(dir, 1);
  const ChildResult result = RunImport(dir, "vcf", input);
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  ASSERT_EQ(UsedCards(dir).size(), 1u);
  // The ORG parts are joined with ", ". The "€" becomes "?". Only the work voice and fax numbers
  // are kept. The ADR street comes before its extended part, and the empty region stays an empty
  // line.
  EXPECT_EQ(UsedCards(dir)[0],
            Card({"Widgets Ltd, Sales", longName.substr(0, 52), "Head of ? sales", "+1 555 0199",
                  "+1 555 0198", "12 Long Rd, Suite 5", "Leeds", "", "LS1 4AP", "note 1", "note 2",
                  "note 3", "note 4", "note 5", "note 6", "note 7"}));
  for (const char* told : {"CONTACT cut to 52 characters", "NOTES cut to 7 lines",
                           "line 6: \"€\" is not in code page 437; stored as \"?\"",
                           "TEL, EMAIL, PHOTO, the country of ADR not kept"}) {
    EXPECT_NE(result.errors.find(told), std::string::npos) << told << "\n" << result.errors;
  }
}

// This input uses bare line feeds and a quoted TYPE list. The work number is given as a "tel:" URI
// and keeps only its number. The N components give the name as "Jane Doe", given name first. The
// "\\," in NOTE becomes a plain comma.
TEST(VCardImport, PersonalBookTakesHomeAndWorkNumbers) {
  TempDataDir dir;
  StartFresh(dir, 2);
  const ChildResult result = RunImport(
      dir, "vcf",
      "BEGIN:VCARD\nVERSION:4.0\nN:Doe;Jane;;;\nTEL;TYPE=\"work,voice\";VALUE=uri:tel:+1-555-2\n"
      "TEL;TYPE=home:555 1\nADR;TYPE=home:;;2 Elm St;Shelbyville;IL;62565;\nORG:Acme\n"
      "NOTE:Caf\xC3\xA9\\, tea\nEND:VCARD\n");
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  ASSERT_EQ(UsedCards(dir).size(), 1u);
  EXPECT_EQ(UsedCards(dir)[0], Card({"Jane Doe", "555 1", "+1-555-2", "2 Elm St", "Shelbyville",
                                     "IL", "62565", "", "", Cp437("Café, tea")}));
  // The personal book has no line for a company, so ORG is reported as not kept.
  EXPECT_NE(result.errors.find("ORG not kept"), std::string::npos) << result.errors;
}

// Files of phones and older address books: vCard 2.1 with quoted-printable values (soft line
// breaks unindented, as phones write them), other character sets, base64 photos, and abook's
// cards without a VERSION. A card that cannot be read is named and left out; the cards beside
// it still come in.
TEST(VCardImport, OlderVCardsAndABadCardBesideGoodOnes) {
  // Each case gives a whole input file, the cards expected afterwards in order, and messages that
  // must each appear somewhere in the errors.
  struct Case {
    std::string name;
    std::string input;
    std::vector<Lines> cards;
    std::vector<std::string> told;
  };
  // The "// 1" marks give the line each card starts on, the number the messages use. In the first
  // case "=\r\n" joins "and on" to the line before it, while "=0D=0A" splits the note into two
  // card lines. The "ü" becomes the code page 437 byte 0x81. The card with "=ZZ" is left out, but
  // the cards around it still come in.
  const Case cases[] = {
      {"quoted-printable",
       "BEGIN:VCARD\r\n"  // 1
       "VERSION:2.1\r\n"
       "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen;;;\r\n"
       "TEL;CELL:+49 170 1234\r\n"
       "NOTE;ENCODING=QUOTED-PRINTABLE:first line=0D=0Asecond line goes on=20=\r\n"
       "and on\r\n"
       "PHOTO;ENCODING=BASE64;TYPE=JPEG:\r\n"
       " /9j/4AAQSkZJRgABAQ\r\n"
       " AAAQABAAD\r\n"
       "\r\n"
       "END:VCARD\r\n"
       "BEGIN:VCARD\r\n"  // 12
       "VERSION:2.1\r\n"
       "FN;ENCODING=QUOTED-PRINTABLE:Broken =ZZ\r\n"
       "END:VCARD\r\n"
       "BEGIN:VCARD\r\n"  // 16
       "VERSION:2.1\r\n"
       "FN:Plain Person\r\n"
       "TEL;WORK;VOICE:555 0101\r\n"
       "END:VCARD\r\n",
       {Card({"J\x81rgen M\x81ller", "", "", "+49 170 1234", "", "", "", "", "", "first line",
              "second line goes on and on"}),
        Card({"Plain Person", "", "", "555 0101"})},
       {"card of line 1 (J\xC3\xBCrgen M\xC3\xBCller): PHOTO not kept",
        "card of line 12: line 14: \"=ZZ\" is no quoted-printable byte; not imported"}},
      {"other character sets",
       "BEGIN:VCARD\r\n"  // 1
       "VERSION:2.1\r\n"
       "FN;CHARSET=ISO-8859-1:Jos\xE9 Pe\xF1"
       "a\r\n"
       "ADR;HOME;CHARSET=ISO-8859-1:;;Stra\xDF"
       "e 5;K\xF6ln;;50667;\r\n"
       "END:VCARD\r\n"
       "BEGIN:VCARD\r\n"  // 6
       "VERSION:2.1\r\n"
       "FN;CHARSET=WINDOWS-1252;ENCODING=QUOTED-PRINTABLE:=83oo Bar\r\n"
       "END:VCARD\r\n"
       "BEGIN:VCARD\r\n"  // 10
       "VERSION:2.1\r\n"
       "FN:Ren\xE9 Without Charset\r\n"
       "END:VCARD\r\n"
       "BEGIN:VCARD\r\n"  // 14
       "VERSION:2.1\r\n"
       "FN;CHARSET=NO-SUCH-SET:Nobody\r\n"
       "END:VCARD\r\n"
       "BEGIN:VCARD\r\n"  // 18
       "VERSION:5.0\r\n"
       "FN:Future\r\n"
       "END:VCARD\r\n",
       {Card({"Jos\x82 Pe\xA4"
              "a",
              "", "", "", "",
              "Stra\xE1"
              "e 5",
              "K\x94ln", "", "50667"}),
        Card({"\x9Foo Bar"})},
       {"card of line 10: line 12: the text is not UTF-8 and names no other CHARSET; not imported",
        "card of line 14: line 16: the character set NO-SUCH-SET is not known; not imported",
        "card of line 18: line 19: vCard version 5.0 is not known; not imported"}},
      {"abook, without VERSION",
       "BEGIN:VCARD\n"
       "FN:Ann Example\n"
       "N:Example;Ann\n"
       "EMAIL;INTERNET:ann@example.org\n"
       "TEL;HOME:555 0001\n"
       "END:VCARD\n"
       "\n"
       "BEGIN:VCARD\n"
       "FN:Bo Second\n"
       "END:VCARD\n",
       {Card({"Ann Example", "", "", "555 0001"}), Card({"Bo Second"})},
       {"card of line 1 (Ann Example): EMAIL not kept"}},
  };
  for (const Case& c : cases) {
    TempDataDir dir;
    // Each case starts from its own fresh directory, so the expected cards are the imported ones
    // alone.
    StartFresh(dir, 1);
    const ChildResult result = RunImport(dir, "vcf", c.input);
    ASSERT_EQ(result.exitCode, 0) << c.name << "\n" << result.errors;
    EXPECT_EQ(UsedCards(dir), c.cards) << c.name << "\n" << result.errors;
    for (const std::string& told : c.told) {
      EXPECT_NE(result.errors.find(told), std::string::npos) << c.name << ": " << told << "\n"
                                                             << result.errors;
    }
  }
}

// Unlike a single card that cannot be read, each damage here refuses the whole file. The valid
// first card is not written either.
TEST(VCardImport, DamagedFilesAreRefusedNamingTheLineAndNothingIsWritten) {
  struct Case {
    std::string input;
    std::string told;  // after "input.vcf:"
  };
  const std::string card = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann\r\nEND:VCARD\r\n";
  const Case cases[] = {
      {card + "BEGIN:VCARD\r\nVERSION:4.0\r\nFN Bob\r\nEND:VCARD\r\n", "7: \":\" missing"},
      {card + "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bob\r\n", "5: BEGIN:VCARD is never closed"},
      {card + "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bob\r\nEND:VCALENDAR\r\n", "8: END:VCALENDAR"},
      {card + "FN:Stray\r\n", "5: FN stands outside"},
      {card + "BEGIN:VCARD\r\nVERSION:4.0\r\nTEL;TYPE=\"work:1\r\nEND:VCARD\r\n", "7: a quoted"},
      {card + "\r\n folded onto nothing\r\n", "6: a continued line"},
      {card + "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:A\x01"
              "B\r\nEND:VCARD\r\n",
       "7: a control"},
      {card + "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", "5: BEGIN:VCALENDAR where a vCard"},
  };
  for (const Case& c : cases) {
    TempDataDir dir;
    StartFresh(dir, 1);
    const auto before = Snapshot(dir);
    const ChildResult result = RunImport(dir, "vcf", c.input);
    EXPECT_EQ(result.exitCode, 1) << c.told;
    // Each message is the file name, the line number and the start of the reason, such as
    // "input.vcf:7: \":\" missing".
    EXPECT_NE(result.errors.find("input.vcf:" + c.told), std::string::npos) << c.told << "\n"
                                                                            << result.errors;
    EXPECT_NE(result.errors.find("nothing imported"), std::string::npos);
    EXPECT_EQ(Snapshot(dir), before) << c.told;
  }
}

TEST(VCardImport, RefusedWhileTheProgramHoldsTheDataDirectory) {
  TempDataDir dir;
  StartFresh(dir, 1);
  const auto before = Snapshot(dir);
  const std::string input = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann\r\nEND:VCARD\r\n";
  std::string error;
  // The test process itself holds the lock, standing in for a running program.
  ASSERT_TRUE(platform::LockDataDirectory(dir.Path().string(), error)) << error;
  const ChildResult refused = RunImport(dir, "vcf", input);
  // The lock is released right after the refused run so that the import at the end can take the
  // directory.
  platform::UnlockDataDirectory();
  EXPECT_EQ(refused.exitCode, 75);
  EXPECT_NE(refused.errors.find("in use"), std::string::npos) << refused.errors;
  EXPECT_EQ(Snapshot(dir), before);

  // The same input that was refused now comes in, showing that the refusal came from the lock and
  // not from the input.
  EXPECT_EQ(RunImport(dir, "vcf", input).exitCode, 0);
  EXPECT_EQ(UsedCards(dir), std::vector<Lines>{Card({"Ann"})});
}

}  // namespace
}  // namespace exchange_tests
