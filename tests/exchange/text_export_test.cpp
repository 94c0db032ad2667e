// velmaro-export text, what every export leaves alone, and the tools' command lines.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>

#include "exchange/exchange_fixture.h"
#include "support/headless_session.h"

namespace exchange_tests {
namespace {

// Reads the whole file as bytes; a path that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TextExport, EachBookAFileOfNumberedPages) {
  TempDataDir dir;
  // Notes, journal and infobase each get typed pages. In the journal, key a adds a second page
  // left blank and then a third typed Third page.
  ASSERT_EQ(testsupport::RunProgram(
                dir,
                "key n\nkey u\ntype My note\nkey Esc\n"
                "key j\nkey u\ntype Journal page one\nkey Enter\ntype café  au lait\nkey Esc\n"
                "key a\nkey Esc\nkey a\ntype Third page\nkey Esc\nkey Esc\n"
                "key i\nkey u\ntype Fact\nkey Esc\nkey Esc\n"),
            0);
  ASSERT_EQ(Records<store::PageRecord>(dir, "HJOURNAL.DAT").size(), 3u);
  TempDataDir out;
  const ChildResult result = RunExport(dir, {"text", "--output", out.Path().string()});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(out.FileNames(), (std::vector<std::string>{"infobase.txt", "journal.txt", "note.txt"}));
  EXPECT_EQ(ReadText(out.PathOf("note.txt")), "--- Page 1 ---\nMy note\n");
  // The blank second page keeps its number to itself.
  EXPECT_EQ(ReadText(out.PathOf("journal.txt")),
            "--- Page 1 ---\nJournal page one\ncafé  au lait\n\n--- Page 3 ---\nThird page\n");
  EXPECT_EQ(ReadText(out.PathOf("infobase.txt")), "--- Page 1 ---\nFact\n");
}

// What the screen shows blank is blank; text pushed below the visible rows is still the page's.
TEST(TextExport, HiddenCharactersAndTextBelowTheVisibleRows) {
  TempDataDir dir;
  // A page written straight into the file, zeroed first so every byte not copied below is 0.
  store::PageRecord note;
  std::memset(&note, 0, sizeof note);
  // The expected text shows the byte after A as a blank and the last two bytes as é and ☺, read in
  // the code page the records use.
  std::memcpy(note.body + 1,
              "A\x06"
              "B   \x82\x01",
              8);
  // With 54-byte rows this offset is row 20; the expected text puts 19 empty lines between row 0
  // and overflow.
  std::memcpy(note.body + 1 + 54 * 20, "overflow", 8);
  // The file is spelled Hnote.dat, and the export still reads it as the note book.
  dir.WriteFile("Hnote.dat", std::span(reinterpret_cast<const uint8_t*>(&note), sizeof note));
  TempDataDir out;
  ASSERT_EQ(RunExport(dir, {"text", "--output", out.Path().string()}).exitCode, 0);
  EXPECT_EQ(ReadText(out.PathOf("note.txt")),
            "--- Page 1 ---\nA B   é☺\n" + std::string(19, '\n') + "overflow\n");
  // No journal data was written, so journal.txt reads as empty.
  EXPECT_EQ(ReadText(out.PathOf("journal.txt")), "");
}

// Runs all four exports against one data directory, then compares its records and their times
// before and after.
TEST(Export, NeverChangesTheDataItReads) {
  TempDataDir dir;
  ASSERT_EQ(testsupport::RunProgram(
                dir, "key p\n" + AddCardScript({"ACME", "Bob"}) + "key Esc\n" +
                         "key c\nkey a\ntype Dentist\nkey Esc\nkey Esc\nkey j\nkey u\ntype x\n"
                         "key Esc\nkey Esc\n"),
            0);
  // The export remembers the names it gave the items in the sync state, beside the records.
  const auto records = [&dir] {
    auto files = Snapshot(dir);
    std::erase_if(files, [](const auto& file) { return file.first.starts_with("velmaro-state"); });
    return files;
  };
  const auto before = records();
  // Modification times too, so rewriting a file with the same bytes would still fail.
  std::map<std::string, std::filesystem::file_time_type> times;
  for (const auto& [name, bytes] : before)
    times[name] = std::filesystem::last_write_time(dir.PathOf(name));
  TempDataDir out;
  // Each format writes a file named after it in out, as the final listing shows.
  for (const char* format : {"ics", "vcf", "csv"}) {
    EXPECT_EQ(RunExport(dir, {format, "--output", out.PathOf(format).string()}).exitCode, 0);
  }
  EXPECT_EQ(RunExport(dir, {"text", "--output", out.Path().string()}).exitCode, 0);
  EXPECT_EQ(records(), before);
  for (const auto& [name, time] : times) {
    EXPECT_EQ(std::filesystem::last_write_time(dir.PathOf(name)), time) << name;
  }
  EXPECT_EQ(out.FileNames(), (std::vector<std::string>{"csv", "ics", "infobase.txt", "journal.txt",
                                                       "note.txt", "vcf"}));
}

TEST(ExchangeCommandLine, HelpWrongArgumentsAndMissingDirectories) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string output;  // expected at the start of standard output
    std::string errors;  // expected somewhere in standard error
  };
  const std::string missing = "/nonexistent/velmaro-data";
  // Exit 0 for help, 2 for a malformed command line and 1 when the data directory is missing.
  // Import refuses csv as a format it does not know.
  const Case cases[] = {
      {{VELMARO_EXPORT_BINARY, "--help"}, 0, "Usage: velmaro-export [--data-dir DIR", ""},
      {{VELMARO_IMPORT_BINARY, "--help"}, 0, "Usage: velmaro-import [--data-dir DIR", ""},
      {{VELMARO_EXPORT_BINARY}, 2, "", "missing FORMAT"},
      {{VELMARO_EXPORT_BINARY, "xml"}, 2, "", "unknown format xml"},
      {{VELMARO_EXPORT_BINARY, "ics", "--colour"}, 2, "", "unknown option --colour"},
      {{VELMARO_EXPORT_BINARY, "ics", "--output"}, 2, "", "option --output needs a value"},
      {{VELMARO_IMPORT_BINARY, "vcf"}, 2, "", "missing FILE"},
      {{VELMARO_IMPORT_BINARY, "csv", "x.csv"}, 2, "", "unknown format csv"},
      {{VELMARO_EXPORT_BINARY, "vcf", "--data-dir", missing}, 1, "", missing + " does not exist"},
      {{VELMARO_IMPORT_BINARY, "vcf", "x.vcf", "--data-dir", missing},
       1,
       "",
       missing + " does not exist"},
  };
  for (const Case& c : cases) {
    const ChildResult result = testsupport::RunChild(c.args);
    // args.back() names the case in a failure message.
    EXPECT_EQ(result.exitCode, c.exitCode) << c.args.back();
    EXPECT_TRUE(result.output.starts_with(c.output)) << result.output;
    EXPECT_NE(result.errors.find(c.errors), std::string::npos) << result.errors;
  }
  // Help lists every format indented two spaces and followed by a blank.
  for (const char* format : {"ics", "vcf", "csv", "text"}) {
    EXPECT_NE(testsupport::RunChild({VELMARO_EXPORT_BINARY, "--help"})
                  .output.find(std::string("  ") + format + " "),
              std::string::npos)
        << format;
  }
}

}  // namespace
}  // namespace exchange_tests
