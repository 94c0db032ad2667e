// The command line every Velmaro program shares, checked on the built programs as a user runs
// them: each convention once, across the programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "support/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildOptions;
using testsupport::ChildResult;
using testsupport::TempDataDir;

// Pairs the name a program uses in its messages with the path of its built binary, which the build
// passes in as the *_BINARY macros.
struct Program {
  const char* name;
  const char* binary;
};

const Program kPrograms[] = {
    {"velmaro", VELMARO_BINARY},
    {"velmaro-util", VELMARO_UTIL_BINARY},
    {"velmaro-export", VELMARO_EXPORT_BINARY},
    {"velmaro-import", VELMARO_IMPORT_BINARY},
    {"velmaro-sync", VELMARO_SYNC_BINARY},
};

// An unknown name adds a non-fatal gtest failure and returns an empty path instead of stopping the
// test.
const char* BinaryOf(std::string_view name) {
  for (const Program& program : kPrograms) {
    if (program.name == name) return program.binary;
  }
  ADD_FAILURE() << "no program " << name;
  return "";
}

// A vCard 3.0 with one work number; importing it reports 1 card added.
constexpr const char* kCard =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana Lima\r\nN:Lima;Ana;;;\r\nTEL;TYPE=WORK:555 0101\r\n"
    "END:VCARD\r\n";
// One timed event, 10:00 to 11:00 on 5 March 1993. The import files it as one planner hour, and
// the ics export gives it back with its summary Dentist.
constexpr const char* kEvent =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:e1@test\r\n"
    "DTSTAMP:19930301T000000Z\r\nDTSTART:19930305T100000\r\nDTEND:19930305T110000\r\n"
    "SUMMARY:Dentist\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// Runs program in working (its default data directory) with args, input on standard input.
ChildResult RunIn(const TempDataDir& working, std::string_view program,
                  const std::vector<std::string>& args, const std::string& input = "",
                  const std::vector<std::pair<std::string, std::string>>& environment = {}) {
  std::vector<std::string> command = {BinaryOf(program)};
  command.insert(command.end(), args.begin(), args.end());
  ChildOptions options;
  options.input = input;
  options.workingDirectory = working.Path().string();
  // TZ=UTC keeps local times from shifting with the host's zone, and the dummy SDL video driver
  // lets velmaro start without a display.
  options.environment = {{"TZ", "UTC"}, {"SDL_VIDEODRIVER", "dummy"}};
  // The caller's entries come after the defaults, so a test can add XDG_DATA_HOME or HOME.
  options.environment.insert(options.environment.end(), environment.begin(), environment.end());
  options.deadline = std::chrono::seconds(60);
  return testsupport::RunChild(command, options);
}

std::string FileText(const fs::path& path) {
  // Binary mode keeps CR LF pairs, which the check on the configuration line written by
  // velmaro-util relies on.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each program runs in its own empty directory. --help and -h must print the same usage. --version
// prints the name, a space and a number shared by all five programs, and neither option leaves a
// file behind.
TEST(CommandLineConventions, HelpAndVersionAnswerOnStandardOutputAndTouchNothing) {
  std::string firstVersion;
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    TempDataDir working;
    const ChildResult help = RunIn(working, program.name, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.starts_with("Usage: " + std::string(program.name) + " "))
        << help.output;
    for (const char* option : {"--data-dir DIR", "--xdg-data", "--help", "--version"}) {
      EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(help.errors, "");
    // -h is an alias: its output must match that of --help exactly.
    EXPECT_EQ(RunIn(working, program.name, {"-h"}).output, help.output);

    const ChildResult version = RunIn(working, program.name, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.errors, "");
    const std::string prefix = std::string(program.name) + " ";
    ASSERT_TRUE(version.output.starts_with(prefix)) << version.output;
    const std::string number = version.output.substr(prefix.size());
    // The first program's number becomes the one the others must match.
    if (firstVersion.empty()) firstVersion = number;
    EXPECT_EQ(number, firstVersion) << "every program reports the one version";
    EXPECT_EQ(working.FileNames(), std::vector<std::string>{});
  }
  // The version line ends in a newline and has text before it.
  EXPECT_TRUE(firstVersion.ends_with("\n") && firstVersion.size() > 1);
}

// Usage errors exit with 2 and print exactly two lines on standard error: the program name, a
// colon and the message, then the hint to run --help. Standard output stays empty and no file is
// made.
TEST(CommandLineConventions, AWrongArgumentGetsOneLineNamingItAndTheHint) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {"velmaro", {"--frobnicate"}, "unknown option --frobnicate"},
      {"velmaro", {"--headless", "--scale"}, "option --scale needs a value"},
      {"velmaro", {"--fullscreen=yes"}, "option --fullscreen takes no value"},
      {"velmaro", {"--scale=9"}, "--scale: a whole number from 1 to 8: 9"},
      {"velmaro", {"off", "extra"}, "unexpected argument extra"},
      {"velmaro-util", {"-x", "show"}, "unknown option -x"},
      {"velmaro-util", {"set", "spareText"}, "missing VALUE"},
      {"velmaro-util", {"unmake"}, "unknown command unmake"},
      {"velmaro-util",
       {"--data-dir", ".", "--xdg-data", "show"},
       "give only one of --data-dir and --xdg-data"},
      {"velmaro-export", {}, "missing FORMAT"},
      {"velmaro-export", {"ics", "extra"}, "unexpected argument extra"},
      {"velmaro-export", {"pdf"}, "unknown format pdf (ics, vcf, csv or text)"},
      {"velmaro-export", {"vcf", "--output"}, "option --output needs a value"},
      {"velmaro-import", {"vcf"}, "missing FILE"},
      {"velmaro-import", {"--version=2"}, "option --version takes no value"},
      {"velmaro-import", {"csv", "x.csv"}, "unknown format csv (vcf or ics)"},
      {"velmaro-sync", {"--pair"}, "option --pair needs a value"},
      {"velmaro-sync", {"--contacts", "c", "extra"}, "unexpected argument extra"},
      {"velmaro-sync", {"--frobnicate=1"}, "unknown option --frobnicate"},
  };
  for (const Case& c : cases) {
    // Traced by program and first argument; an empty argument list shows only the program.
    SCOPED_TRACE(std::string(c.program) + " " + (c.args.empty() ? "" : c.args.front()));
    TempDataDir working;
    const ChildResult result = RunIn(working, c.program, c.args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.errors,
              std::string(c.program) + ": " + c.message + "\nTry '" + c.program + " --help'.\n");
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(working.FileNames(), std::vector<std::string>{});
  }
}

// After -- every word is an operand even when it looks like an option. Help and version are not
// answered, a file named -card.vcf is read, and velmaro-import takes --help as the file to read.
TEST(CommandLineConventions, DoubleDashEndsTheOptions) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    int exitCode;
    std::string said;  // on standard output for 0, on standard error otherwise
  };
  const Case cases[] = {
      {"velmaro", {"--", "--help"}, 2, "unexpected argument --help"},
      {"velmaro-export", {"--", "--help"}, 2, "unknown format --help"},
      {"velmaro-sync", {"--contacts", "c", "--", "--version"}, 2, "unexpected argument --version"},
      {"velmaro-util", {"--", "set", "spareText", "--help"}, 0, ""},
      {"velmaro-import", {"vcf", "--", "-card.vcf"}, 0, "1 card added"},
      {"velmaro-import", {"--", "vcf", "--help"}, 1, "--help: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args.back());
    TempDataDir working;
    // Every case gets the card file so that the import case has something to read.
    working.WriteFile("-card.vcf", kCard);
    const ChildResult result = RunIn(working, c.program, c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.errors;
    // A success is checked on standard output and a failure on standard error; the empty said of
    // velmaro-util matches any text.
    EXPECT_NE((c.exitCode == 0 ? result.output : result.errors).find(c.said), std::string::npos)
        << result.output << result.errors;
  }
  TempDataDir working;
  // Runs the velmaro-util case again, now reading hpim.cfg to see that --help became the value of
  // spareText.
  ASSERT_EQ(RunIn(working, "velmaro-util", {"--", "set", "spareText", "--help"}).exitCode, 0);
  EXPECT_NE(FileText(working.PathOf("hpim.cfg")).find("\r\n--help\r\n"), std::string::npos)
      << "the word after -- is the value set";
}

// One working directory serves throughout: the imports fill it, so the exports after them find the
// card and the event.
TEST(CommandLineConventions, DashIsStandardInputOrOutput) {
  TempDataDir working;
  const fs::path shot = working.PathOf("shot.png");
  // - after --script reads the script from standard input; the screenshot file proves the script
  // ran.
  const ChildResult window = RunIn(working, "velmaro", {"--headless", "--script", "-"},
                                   "screenshot " + shot.string() + "\n");
  EXPECT_EQ(window.exitCode, 0) << window.errors;
  EXPECT_TRUE(fs::is_regular_file(shot)) << "the script came from standard input";

  const ChildResult cards = RunIn(working, "velmaro-import", {"vcf", "-"}, kCard);
  EXPECT_EQ(cards.exitCode, 0) << cards.errors;
  EXPECT_NE(cards.output.find("1 card added"), std::string::npos) << cards.output;
  const ChildResult days = RunIn(working, "velmaro-import", {"ics", "-"}, kEvent);
  EXPECT_EQ(days.exitCode, 0) << days.errors;
  EXPECT_NE(days.output.find("1 planner hour"), std::string::npos) << days.output;

  const ChildResult vcf = RunIn(working, "velmaro-export", {"vcf", "--output", "-"});
  EXPECT_EQ(vcf.exitCode, 0) << vcf.errors;
  EXPECT_NE(vcf.output.find("FN:Ana Lima"), std::string::npos) << vcf.output;
  const ChildResult ics = RunIn(working, "velmaro-export", {"--output=-", "ics"});
  EXPECT_EQ(ics.exitCode, 0) << ics.errors;
  EXPECT_NE(ics.output.find("Dentist"), std::string::npos) << ics.output;
  // - for a file or for output never makes a file by that name in the data directory.
  EXPECT_FALSE(working.Exists("-")) << "no file named -";
}

// --xdg-data puts the data directory at $XDG_DATA_HOME/velmaro for every program. The steps run in
// order and share it, so the export finds the imported card and the sync sends it to the contacts
// vdir.
TEST(CommandLineConventions, XdgDataIsTheDesktopsDirectoryForEveryProgram) {
  TempDataDir working;
  const fs::path xdg = working.PathOf("xdg");
  const fs::path data = xdg / "velmaro";
  working.WriteFile("card.vcf", kCard);
  const fs::path contacts = working.PathOf("contacts");
  fs::create_directory(contacts);
  struct Step {
    const char* program;
    std::vector<std::string> args;
    std::string said;  // on standard output
    std::string made;  // a file of the data directory the step leaves
  };
  // In order, from a desktop that has no data directory yet: the first writer makes it.
  const Step steps[] = {
      {"velmaro-import", {"--xdg-data", "vcf", "card.vcf"}, "1 card added", "HBPHONE.dat"},
      {"velmaro-util", {"--xdg-data", "set", "spareText", "from the desktop"}, "", "hpim.cfg"},
      {"velmaro-export", {"--xdg-data", "vcf"}, "FN:Ana Lima", ""},
      {"velmaro-sync", {"--xdg-data", "--contacts", contacts.string()}, "", "velmaro-state.sqlite"},
      {"velmaro", {"--xdg-data", "--headless", "--script", "/dev/null"}, "", "HAPPOINT.dat"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.program);
    const ChildResult result =
        RunIn(working, step.program, step.args, "", {{"XDG_DATA_HOME", xdg.string()}});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.output.find(step.said), std::string::npos) << result.output;
    if (!step.made.empty()) {
      EXPECT_TRUE(fs::exists(data / step.made)) << step.made;
    }
  }
  EXPECT_NE(FileText(data / "hpim.cfg").find("from the desktop"), std::string::npos);
  // The directory made for the desktop is open to its owner only, mode 0700.
  EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(std::distance(fs::directory_iterator(contacts), fs::directory_iterator()), 1)
      << "the card went to the vdir";
  EXPECT_EQ(working.FileNames(), (std::vector<std::string>{"card.vcf", "contacts", "xdg"}))
      << "nothing landed in the working directory";

  // Without XDG_DATA_HOME the desktop's directory is under HOME.
  const ChildResult home = RunIn(working, "velmaro-util", {"--xdg-data", "set", "spareText", "h"},
                                 "", {{"XDG_DATA_HOME", ""}, {"HOME", working.Path().string()}});
  EXPECT_EQ(home.exitCode, 0) << home.errors;
  EXPECT_TRUE(fs::exists(working.PathOf(".local/share/velmaro/hpim.cfg")));
}

// A failure of the system exits with 1 and ends standard error with one line: the program, what it
// could not read or write, the path as the program used it, and the strerror text.
TEST(CommandLineConventions, AFailureNamesTheFileAndTheSystemsReason) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::vector<std::string> folders;  // made in the data directory (".") where files belong
    std::string said;
  };
  // A folder made where a record file or the configuration belongs turns the read into EISDIR, Is
  // a directory. The last sync case reaches its calendar through HDAILY.dat, a regular file after
  // the import, so the path fails with ENOTDIR.
  const Case cases[] = {
      {"velmaro",
       {"--headless", "--script", "none.txt"},
       {},
       "velmaro: cannot read the script none.txt: No such file or directory\n"},
      {"velmaro-util",
       {"show"},
       {"hpim.cfg"},
       "velmaro-util: cannot read ./hpim.cfg: Is a directory\n"},
      {"velmaro-export",
       {"vcf"},
       {"HBPHONE.dat"},
       "velmaro-export: cannot read ./HBPHONE.dat: Is a directory\n"},
      {"velmaro-export",
       {"ics", "--output", "missing/out.ics"},
       {},
       "velmaro-export: cannot write missing/out.ics: No such file or directory\n"},
      {"velmaro-import",
       {"vcf", "none.vcf"},
       {},
       "velmaro-import: cannot read none.vcf: No such file or directory\n"},
      {"velmaro-import",
       {"ics", "folder"},
       {"folder"},
       "velmaro-import: cannot read folder: Is a directory\n"},
      {"velmaro-sync",
       {"--contacts", "c"},
       {"HBPHONE.dat", "c"},
       "velmaro-sync: cannot read ./HBPHONE.dat: Is a directory\n"},
      {"velmaro-sync",
       {"--calendar", "HDAILY.dat/calendar"},
       {},
       "velmaro-sync: vdir HDAILY.dat/calendar is no folder: Not a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args.back());
    TempDataDir working;
    // An appointment, so that there is something to export. The import reads every record
    // file, as the sync does, so the folders that stand in their way come after it.
    ASSERT_EQ(RunIn(working, "velmaro-import", {"ics", "-"}, kEvent).exitCode, 0);
    for (const std::string& folder : c.folders) fs::create_directory(working.PathOf(folder));
    const ChildResult result = RunIn(working, c.program, c.args);
    EXPECT_EQ(result.exitCode, 1);
    // Only the end of standard error is checked, so lines the program prints before the failure do
    // not matter.
    EXPECT_TRUE(result.errors.ends_with(c.said)) << result.errors;
    EXPECT_EQ(result.errors.find("(error"), std::string::npos) << result.errors;
  }
}

}  // namespace
