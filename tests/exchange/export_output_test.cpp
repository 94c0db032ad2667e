// Where velmaro-export writes: never over the data it reads, to standard output for "-", and
// on from damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "exchange/exchange_fixture.h"
#include "support/headless_session.h"

namespace exchange_tests {
namespace {

namespace fs = std::filesystem;

// A card, an appointment page and a journal page.
void FillData(const TempDataDir& dir) {
  // ASSERT_EQ in a void helper returns only from the helper on failure, and callers go on. The
  // data it leaves holds one card, an appointment typed Dentist and a journal page typed Rain.
  ASSERT_EQ(testsupport::RunProgram(
                dir, "key p\n" + AddCardScript({"ACME", "Bob"}) + "key Esc\n" +
                         "key c\nkey a\ntype Dentist\nkey Esc\nkey Esc\nkey j\nkey u\ntype Rain\n"
                         "key Esc\nkey Esc\n"),
            0);
}

TEST(ExportOutput, NeverWritesOverAFileOfTheDataDirectory) {
  struct Case {
    std::string format;
    // The --output, made in the data directory or elsewhere.
    std::function<fs::path(const TempDataDir& data, const TempDataDir& elsewhere)> output;
    // The name the error must give. Outputs such as hbphone.DAT or HPIM.CFG spell it otherwise, so
    // the tool is expected to report the file as it is stored, not echo the output's text.
    std::string told;
  };
  const Case cases[] = {
      {"ics", [](auto& data, auto&) { return data.PathOf("HBPHONE.dat"); }, "HBPHONE.dat"},
      {"vcf", [](auto& data, auto&) { return data.PathOf("hbphone.DAT"); }, "HBPHONE.dat"},
      {"csv", [](auto& data, auto&) { return data.PathOf("HPIM.CFG"); }, "hpim.cfg"},
      {"ics",
       [](auto& data, auto&) {
         // Up to the parent and back into the same directory, then through ".": the text differs
         // from data.PathOf("HDAILY.dat") yet it names the same file.
         return data.Path() / ".." / data.Path().filename() / "." / "HDAILY.dat";
       },
       "HDAILY.dat"},
      {"ics",
       [](auto& data, auto& elsewhere) {
         // The symlink lives outside the data directory, so only following it shows where a write
         // would land.
         fs::create_symlink(data.PathOf("HAPPOINT.dat"), elsewhere.PathOf("calendar.ics"));
         return elsewhere.PathOf("calendar.ics");
       },
       "HAPPOINT.dat"},
      {"ics",
       [](auto& data, auto& elsewhere) {
         fs::create_symlink(data.PathOf("htodo.dat"), elsewhere.PathOf("todo.ics"));
         return elsewhere.PathOf("todo.ics");
       },
       "HTODO.DAT"},
      {"vcf",
       [](auto& data, auto& elsewhere) {
         // A hard link leaves no link to resolve; only the file's identity ties this name to the
         // data.
         fs::create_hard_link(data.PathOf("HBPHONE.dat"), elsewhere.PathOf("cards.vcf"));
         return elsewhere.PathOf("cards.vcf");
       },
       "HBPHONE.dat"},
      {"csv",
       [](auto& data, auto& elsewhere) {
         fs::create_directory_symlink(data.Path(), elsewhere.PathOf("data"));
         return elsewhere.Path() / "data" / "HREMIND.DAT";
       },
       "HREMIND.DAT"},
      {"ics", [](auto& data, auto&) { return data.Path(); }, "the data directory"},
      {"vcf", [](auto& data, auto&) { return data.PathOf("velmaro-state.sqlite"); },
       "velmaro-state.sqlite"},
      {"ics", [](auto& data, auto&) { return data.PathOf("VELMARO-STATE.SQLITE-WAL"); },
       "velmaro-state.sqlite-wal"},
      {"csv", [](auto& data, auto&) { return data.PathOf("velmaro-keys.sqlite"); },
       "velmaro-keys.sqlite"},
      {"text",
       [](auto& data, auto& elsewhere) {
         // Text output is a directory, and the note.txt the export would write there already
         // exists as a symlink to HINFO.DAT.
         fs::create_symlink(data.PathOf("HINFO.DAT"), elsewhere.PathOf("note.txt"));
         return elsewhere.Path();
       },
       "HINFO.DAT"},
  };
  // One data directory serves all cases, so a write in any case would also fail every later
  // comparison.
  TempDataDir data;
  FillData(data);
  const auto before = Snapshot(data);
  for (const Case& c : cases) {
    TempDataDir elsewhere;
    const fs::path output = c.output(data, elsewhere);
    // Names present once this case has made its links; compared after the export to show it
    // created nothing there.
    const std::vector<std::string> made = elsewhere.FileNames();
    const ChildResult result = RunExport(data, {c.format, "--output", output.string()});
    EXPECT_EQ(result.exitCode, 2) << output;
    EXPECT_NE(result.errors.find(c.told + "; it is never written over"), std::string::npos)
        << output << "\n"
        << result.errors;
    EXPECT_TRUE(Snapshot(data) == before) << output;
    EXPECT_EQ(elsewhere.FileNames(), made) << output;
  }
}

TEST(ExportOutput, DashIsStandardOutput) {
  TempDataDir data;
  FillData(data);
  // The child runs in this empty directory, so a file named "-" would show up here.
  TempDataDir working;
  testsupport::ChildOptions options;
  options.workingDirectory = working.Path().string();
  const std::vector<std::string> command = {VELMARO_EXPORT_BINARY, "--data-dir",
                                            data.Path().string()};
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), command.begin(), command.end());
    return testsupport::RunChild(args, options);
  };
  // The time of writing aside, which a second may change.
  auto unstamped = [](std::string text) {
    for (size_t at; (at = text.find("DTSTAMP:")) != std::string::npos;) {
      text.erase(at, text.find('\n', at) + 1 - at);
    }
    return text;
  };
  for (const char* format : {"ics", "vcf", "csv"}) {
    const ChildResult dash = run({format, "--output", "-"});
    EXPECT_EQ(dash.exitCode, 0) << format << "\n" << dash.errors;
    EXPECT_FALSE(dash.output.empty()) << format;
    // Output to "-" must match the default run, which therefore also goes to standard output.
    EXPECT_EQ(unstamped(dash.output), unstamped(run({format}).output)) << format;
  }
  // Text export writes a directory of files, so "-" is refused for it.
  const ChildResult text = run({"text", "--output", "-"});
  EXPECT_EQ(text.exitCode, 2);
  EXPECT_NE(text.errors.find("--output names their directory"), std::string::npos) << text.errors;
  EXPECT_EQ(working.FileNames(), std::vector<std::string>{});
}

TEST(ExportOutput, ATornRecordAtTheEndIsLeftOutAndTheFileNamed) {
  struct Case {
    std::string format;
    std::string file;
    std::string kept;  // text of the whole record before the torn one
  };
  const Case cases[] = {
      {"csv", "HBPHONE.dat", "ACME"},
      {"ics", "HAPPOINT.dat", "Dentist"},
      {"text", "HJOURNAL.DAT", "Rain"},
  };
  for (const Case& c : cases) {
    TempDataDir data;
    FillData(data);
    std::vector<uint8_t> bytes = data.ReadFile(c.file);
    // The 100 appended bytes form a tail that the expected message calls a torn record.
    bytes.insert(bytes.end(), 100, 'x');
    data.WriteFile(c.file, bytes);
    TempDataDir out;
    // Text export writes journal.txt into a directory; the other formats write the named file out.
    const std::string written = c.format == "text" ? "journal.txt" : "out";
    const fs::path output = c.format == "text" ? out.Path() : out.PathOf(written);
    const ChildResult result = RunExport(data, {c.format, "--output", output.string()});
    // The torn tail is a warning on standard error, not a failure: exit 0.
    EXPECT_EQ(result.exitCode, 0) << c.file << "\n" << result.errors;
    EXPECT_NE(result.errors.find(data.PathOf(c.file).string() +
                                 ": the last 100 bytes are a torn record, left out"),
              std::string::npos)
        << result.errors;
    const std::vector<uint8_t> exported = out.ReadFile(written);
    EXPECT_NE(std::string(exported.begin(), exported.end()).find(c.kept), std::string::npos)
        << c.file;
  }
}

}  // namespace
}  // namespace exchange_tests
