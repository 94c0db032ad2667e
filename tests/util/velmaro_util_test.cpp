/*
 * Runs the velmaro util binary as a child process on a temporary data directory and checks the
 * settings file it leaves, its exit code and its messages. Exit code 0 means done, 1 means a
 * directory or file that cannot be used or password answers that were not accepted, and 2 means a
 * refused command or value. Each refusal leaves the file byte for byte as it was. Results are
 * compared with shell::ReadSettings, velmaro's own reader, and with runs of the program through
 * testsupport::RunProgram. Those runs show what its first start writes and whether a password lets
 * it open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "shell/settings.h"
#include "store/io_error.h"
#include "support/child_run.h"
#include "support/headless_session.h"
#include "support/stand_in_program.h"
#include "support/temp_data_dir.h"

namespace {

using testsupport::SettingsFileWith;
using testsupport::TempDataDir;

// The default settings file; most cases start from it, and the reset test checks that velmaro's
// first start writes exactly these bytes.
const std::string kDefaultFile = SettingsFileWith({});

// Puts the binary and --data-dir in front of the arguments, so every command works on dir; input
// is handed to the child through ChildOptions for the commands that ask for answers.
testsupport::ChildResult Util(const TempDataDir& dir, std::vector<std::string> args,
                              const std::string& input = "") {
  args.insert(args.begin(), {VELMARO_UTIL_BINARY, "--data-dir", dir.Path().string()});
  testsupport::ChildOptions options;
  options.input = input;
  return testsupport::RunChild(args, options);
}

// Keeps the raw bytes, so CR LF line ends and control codes take part in the comparisons.
std::string SettingsText(const TempDataDir& dir) {
  const auto bytes = dir.ReadFile(shell::kSettingsFileName);
  return {bytes.begin(), bytes.end()};
}

// The settings as velmaro reads them from dir.
shell::Settings ReadByVelmaro(const TempDataDir& dir) {
  // TakeIoError is called first to clear any earlier error, so the expectation after ReadSettings
  // fails only for an error in this read; the result is a copy of shell::ConfigSettings.
  platform::SetDataDirectory(dir.Path().string());
  store::TakeIoError();
  shell::ReadSettings();
  EXPECT_EQ(store::TakeIoError(), 0);
  return shell::ConfigSettings;
}

// The value column that show prints for a setting.
std::string ShownValue(const std::string& output, const std::string& name) {
  // Each output line is split into three whitespace-separated words: a number, a name and a value.
  // The value from the first line whose second word equals name is returned, so a line such as '8
  // backgroundColor 1' gives '1'. A value containing spaces yields only its first word, and lines
  // with fewer than three words are skipped.
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string number, word, value;
    if (words >> number >> word >> value && word == name) return value;
  }
  return "(not shown)";
}

TEST(VelmaroUtil, SetChangesItsOwnLineOnlyAndVelmaroReadsTheValue) {
  // One set command per case: line is the settings line, counted from 1, that alone should change,
  // and written is the text it should then hold. change applies the same edit to the defaults, for
  // comparison with what velmaro reads.
  struct Case {
    std::string name;
    std::string value;
    int line;
    std::string written;
    std::function<void(shell::Settings&)> change;
  };
  // Names match in any letter case, as PAGECOLOR shows, and numbers are written back trimmed and
  // without leading zeros, so ' 03 ' becomes 3. Text is kept as typed, double space included, and
  // 80 characters is the longest text accepted.
  const Case cases[] = {
      {"modemPort", "2", 1, "2", [](shell::Settings& s) { s.modemPort = 2; }},
      {"dialMode", "1", 2, "1", [](shell::Settings& s) { s.dialMode = 1; }},
      {"reservedText", "hello  world", 4, "hello  world",
       [](shell::Settings& s) { s.reservedText = "hello  world"; }},
      {"reservedText", std::string(80, 'r'), 4, std::string(80, 'r'),
       [](shell::Settings& s) { s.reservedText = std::string(80, 'r'); }},
      {"spareNumber", "255", 5, "255", [](shell::Settings& s) { s.spareNumber = 255; }},
      {"spareText", "x", 6, "x", [](shell::Settings& s) { s.spareText = "x"; }},
      {"backgroundPattern", "16", 7, "16", [](shell::Settings& s) { s.backgroundPattern = 16; }},
      {"backgroundPattern", "0", 7, "0", [](shell::Settings& s) { s.backgroundPattern = 0; }},
      {"backgroundColor", "15", 8, "15", [](shell::Settings& s) { s.backgroundColor = 15; }},
      {"backgroundPenColor", "3", 9, "3", [](shell::Settings& s) { s.backgroundPenColor = 3; }},
      {"pageColor", "0", 10, "0", [](shell::Settings& s) { s.pageColor = 0; }},
      {"pageTextColor", "14", 11, "14", [](shell::Settings& s) { s.pageTextColor = 14; }},
      {"titleBarColor", "2", 12, "2", [](shell::Settings& s) { s.titleBarColor = 2; }},
      {"menuBarColor", "9", 13, "9", [](shell::Settings& s) { s.menuBarColor = 9; }},
      {"mouseOff", "1", 14, "1", [](shell::Settings& s) { s.mouseOff = 1; }},
      {"startupPopups", "255", 15, "255", [](shell::Settings& s) { s.startupPopups = 255; }},
      {"phoneBookKind", "2", 16, "2", [](shell::Settings& s) { s.phoneBookKind = 2; }},
      {"plannerStartHour", "12", 17, "12", [](shell::Settings& s) { s.plannerStartHour = 12; }},
      {"plannerStartHour", "1", 17, "1", [](shell::Settings& s) { s.plannerStartHour = 1; }},
      {"PAGECOLOR", "3", 10, "3", [](shell::Settings& s) { s.pageColor = 3; }},
      {"pageColor", " 03 ", 10, "3", [](shell::Settings& s) { s.pageColor = 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.value);
    // A fresh directory per case, so no case sees a file that another case wrote.
    TempDataDir dir;
    dir.WriteFile(shell::kSettingsFileName, kDefaultFile);
    const auto result = Util(dir, {"set", c.name, c.value});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(SettingsText(dir), SettingsFileWith({{c.line, c.written}}));
    shell::Settings expected = shell::DefaultSettings();
    c.change(expected);
    EXPECT_EQ(ReadByVelmaro(dir), expected);
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{shell::kSettingsFileName})
        << "no temporary file stays behind";
  }
}

TEST(VelmaroUtil, RefusesValuesOutsideTheirMeaningAndLeavesTheFileAlone) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Each case pairs a refused command with part of the message expected on the error output. A
  // number too long for any integer, 99999999999999999999, is still reported as outside 1 to 12,
  // and 81 characters is one more than reservedText takes.
  const Case cases[] = {
      {{"set", "backgroundColor", "16"}, "backgroundColor must be a whole number from 0 to 15"},
      {{"set", "backgroundColor", "-1"}, "from 0 to 15"},
      {{"set", "pageColor", "x"}, "pageColor must be a whole number"},
      {{"set", "pageColor", "3.5"}, "pageColor must be a whole number"},
      {{"set", "pageColor", ""}, "pageColor must be a whole number"},
      {{"set", "backgroundPattern", "17"}, "from 0 to 16"},
      {{"set", "modemPort", "0"}, "from 1 to 2"},
      {{"set", "modemPort", "3"}, "from 1 to 2"},
      {{"set", "dialMode", "2"}, "from 0 to 1"},
      {{"set", "mouseOff", "2"}, "from 0 to 1"},
      {{"set", "startupPopups", "256"}, "from 0 to 255"},
      {{"set", "spareNumber", "256"}, "from 0 to 255"},
      {{"set", "phoneBookKind", "3"}, "from 1 to 2"},
      {{"set", "plannerStartHour", "0"}, "from 1 to 12"},
      {{"set", "plannerStartHour", "13"}, "from 1 to 12"},
      {{"set", "plannerStartHour", "99999999999999999999"}, "from 1 to 12"},
      {{"set", "reservedText", std::string(81, 'r')}, "reservedText holds at most 80 characters"},
      {{"set", "spareText", "two\nlines"}, "cannot hold line ends"},
      {{"set", "spareText", "end\x1a"}, "cannot hold line ends or control codes 0 and 26"},
      {{"set", "password", "secret"}, "the password is set with the password command"},
      {{"set", "colour", "3"}, "there is no setting named \"colour\""},
      {{"set", "pageColor"}, "missing VALUE"},
      {{"frobnicate"}, "unknown command frobnicate"},
      {{"show", "extra"}, "unexpected argument extra"},
  };
  // Two lines differ from the defaults, so the comparison below also notices a file that was
  // rewritten from the defaults.
  const std::string original = SettingsFileWith({{4, "kept"}, {8, "3"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    TempDataDir dir;
    dir.WriteFile(shell::kSettingsFileName, original);
    const auto result = Util(dir, c.args);
    // 2 is the exit code for every refusal here, whether of a value, a name or the command line.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    EXPECT_EQ(SettingsText(dir), original);
  }
}

TEST(VelmaroUtil, KeepsTheLinesItDoesNotChangeAndWritesSeventeenCrLfLines) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;  // once menuBarColor is set to 2
  };
  // The first case has exactly seventeen lines, and its odd but readable ones, such as ' 1 ', '+0'
  // and a lone tab, stay byte for byte while only the thirteenth changes. The other cases cover
  // other line ends written as CR LF, missing lines filled with defaults, lines after the
  // seventeenth dropped, byte 26 ending the file, and a missing file written out whole.
  const Case cases[] = {
      {"odd but readable lines stay as they are",
       " 1 \r\n0\r\n\x05\x06secret\r\nanything at all "
       "\r\n+0\r\n\t\r\n3\r\n1\r\n0\r\n7\r\n0\r\n7\r\n"
       "8\r\n0\r\n4\r\n1\r\n6\r\n",
       " 1 \r\n0\r\n\x05\x06secret\r\nanything at all "
       "\r\n+0\r\n\t\r\n3\r\n1\r\n0\r\n7\r\n0\r\n7\r\n"
       "2\r\n0\r\n4\r\n1\r\n6\r\n"},
      {"other line ends become CR LF", "1\n0\n\n \r0\n\n9\n1\n0\n7\n0\n7\n8\n0\n4\n1\n6",
       SettingsFileWith({{13, "2"}})},
      {"a short file gets the default lines it lacks", "2\r\n1\r\n",
       SettingsFileWith({{1, "2"}, {2, "1"}, {13, "2"}})},
      {"lines past the seventeenth are dropped", kDefaultFile + "extra\r\n",
       SettingsFileWith({{13, "2"}})},
      {"the end-of-file mark ends the file",
       "5\r\n\x1a"
       "garbage\r\n",
       SettingsFileWith({{1, "5"}, {13, "2"}})},
      {"no file at all: the defaults", "", SettingsFileWith({{13, "2"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    // An empty before writes nothing, so that case runs with no settings file at all.
    if (!c.before.empty()) dir.WriteFile(shell::kSettingsFileName, c.before);
    // Every case sets menuBarColor, the thirteenth line, to 2.
    const auto result = Util(dir, {"set", "menuBarColor", "2"});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(SettingsText(dir), c.after);
  }
}

TEST(VelmaroUtil, TheFileInAnyLetterCaseIsTheOneChanged) {
  TempDataDir dir;
  // The file is found whatever its letter case and rewritten under its own name, with no second
  // file created beside it.
  dir.WriteFile("HPIM.CFG", kDefaultFile);
  ASSERT_EQ(Util(dir, {"set", "pageColor", "1"}).exitCode, 0);
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"HPIM.CFG"});
  const auto bytes = dir.ReadFile("HPIM.CFG");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), SettingsFileWith({{10, "1"}}));
}

TEST(VelmaroUtil, AFileThatCannotBeReadIsNotReplaced) {
  TempDataDir dir;
  // A directory in the settings file's place cannot be read as a file, so the command must stop
  // with exit code 1 and leave the directory there rather than replace it.
  std::filesystem::create_directory(dir.PathOf(shell::kSettingsFileName));
  const auto result = Util(dir, {"set", "pageColor", "1"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.errors.find("cannot read"), std::string::npos) << result.errors;
  EXPECT_TRUE(std::filesystem::is_directory(dir.PathOf(shell::kSettingsFileName)));
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{shell::kSettingsFileName});
}

TEST(VelmaroUtil, ShowListsTheSettingsAsVelmaroReadsThem) {
  TempDataDir dir;
  {
    // Three states in turn: no file, a file with changed values, and a file with a word where a
    // number belongs.
    const auto result = Util(dir, {"show"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("There is no hpim.cfg yet"), std::string::npos);
    EXPECT_EQ(ShownValue(result.output, "backgroundColor"), "1");
    EXPECT_FALSE(dir.Exists(shell::kSettingsFileName)) << "show writes nothing";
  }
  // The non-empty third line makes the password show as (set) rather than its text. 257 on the
  // eighth line becomes 257 - 256 = 1, and the seventeenth line gives plannerStartHour 11, while
  // untouched modemPort stays 1.
  dir.WriteFile(shell::kSettingsFileName,
                SettingsFileWith({{3, "Vhfuhw"}, {6, "spare"}, {8, "257"}, {17, "11"}}));
  const auto result = Util(dir, {"show"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output.find("There is no"), std::string::npos);
  EXPECT_EQ(ShownValue(result.output, "password"), "(set)");
  EXPECT_EQ(ShownValue(result.output, "spareText"), "\"spare\"");
  EXPECT_EQ(ShownValue(result.output, "backgroundColor"), "1") << "257 in 8 bits";
  EXPECT_EQ(ShownValue(result.output, "plannerStartHour"), "11");
  EXPECT_EQ(ShownValue(result.output, "modemPort"), "1");
  EXPECT_NE(result.output.find("1 = business phone book, 2 = personal"), std::string::npos);

  // A word on the eighth line brings a warning, but show still lists the values with exit code 0,
  // and pageColor from the tenth line is shown as 0.
  dir.WriteFile(shell::kSettingsFileName, SettingsFileWith({{8, "blue"}}));
  const auto damaged = Util(dir, {"show"});
  EXPECT_EQ(damaged.exitCode, 0);
  EXPECT_NE(damaged.output.find("Warning"), std::string::npos) << damaged.output;
  EXPECT_EQ(ShownValue(damaged.output, "pageColor"), "0");
}

TEST(VelmaroUtil, ResetWritesWhatVelmaroWritesOnItsFirstStart) {
  TempDataDir fresh;
  // The program's first start in an empty directory, left with Esc, gives the bytes that reset
  // must reproduce.
  ASSERT_EQ(testsupport::RunProgram(fresh, "key Esc\n"), 0);
  const std::string firstStart = SettingsText(fresh);
  EXPECT_EQ(firstStart, kDefaultFile);

  TempDataDir dir;
  // A short file with a password and changed values, which reset must replace as a whole.
  dir.WriteFile(shell::kSettingsFileName, "2\r\n1\r\nVhfuhw\r\nx\r\n9\r\n");
  const auto result = Util(dir, {"reset"});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(SettingsText(dir), firstStart);
}

// Starts velmaro in dir, types keys at the password prompt, then F5: the pattern line changes only
// when the password let the program on to its main screen.
bool VelmaroOpens(const TempDataDir& dir, const std::string& keys) {
  const std::string before = SettingsText(dir);
  EXPECT_EQ(testsupport::RunProgram(dir, keys + "key F5\nkey Esc\n"), 0);
  const std::string after = SettingsText(dir);
  // Puts the earlier file back, so the directory holds the same settings after the call as before
  // it.
  dir.WriteFile(shell::kSettingsFileName, before);
  return after != before;
}

TEST(VelmaroUtil, APasswordSetWithItOpensVelmaroAndNoOtherText) {
  struct Case {
    const char* password;
    const char* typed;
    bool opens;
  };
  // Typed text must match exactly: letter case counts, a prefix is refused, and é is kept apart
  // from e.
  const Case cases[] = {
      {"Secret", "Secret", true},
      {"Secret", "secret", false},
      {"Secret", "Secre", false},
      {"café au lait", "café au lait", true},
      {"café au lait", "cafe au lait", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.password) + " typed as " + c.typed);
    TempDataDir dir;
    dir.WriteFile(shell::kSettingsFileName, kDefaultFile);
    // The password command reads the answer twice, so the same line is given two times.
    const std::string answer = std::string(c.password) + "\n";
    const auto result = Util(dir, {"password"}, answer + answer);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const std::string text = SettingsText(dir);
    EXPECT_EQ(text.substr(0, 7), "1\r\n0\r\n$");
    // '1\r\n0\r\n' is 6 bytes, so offset 6 is where the third line starts. The text from the CR LF
    // that ends the new third line must equal kDefaultFile from offset 6, which matches only when
    // the default third line is empty.
    EXPECT_EQ(text.substr(text.find("\r\n", 6)), kDefaultFile.substr(6)) << "only line 3 changes";
    EXPECT_EQ(VelmaroOpens(dir, "type " + std::string(c.typed) + "\nkey Enter\n"), c.opens);
  }
}

TEST(VelmaroUtil, PasswordAnswersThatChangeNothingOrRemoveIt) {
  // The third line is not empty here, so each refused answer can be seen to keep it.
  const std::string withPassword = SettingsFileWith({{3, "Vhfuhw"}});
  struct Case {
    const char* name;
    std::string input;
    int exitCode;
    std::string after;
  };
  // Answers that differ, run out, or hold a character the keyboard cannot type end with exit code
  // 1 and the file untouched. Two empty answers give exit code 0 and the default file.
  const Case cases[] = {
      {"two different answers", "one\ntwo\n", 1, withPassword},
      {"the input ends before the second answer", "one\n", 1, withPassword},
      {"no input at all", "", 1, withPassword},
      {"an empty answer removes the password", "\n\n", 0, kDefaultFile},
      {"a character the keyboard cannot type", "\xe2\x82\xac\n\xe2\x82\xac\n", 1, withPassword},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    dir.WriteFile(shell::kSettingsFileName, withPassword);
    const auto result = Util(dir, {"password"}, c.input);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.errors;
    EXPECT_EQ(SettingsText(dir), c.after);
  }
  TempDataDir dir;
  dir.WriteFile(shell::kSettingsFileName, kDefaultFile);
  // With the default file, the program reaches its main screen with no password typed.
  EXPECT_TRUE(VelmaroOpens(dir, "")) << "no password is asked once it is removed";
}

TEST(VelmaroUtil, TheMenuOffersTheSameUntilQuitOrTheEndOfInput) {
  struct Case {
    const char* name;
    std::string input;
    std::string after;
    std::string error;
  };
  // A setting's number is followed by its new value on the next line, and P, R or Q in either case
  // choose password, reset or quit, with R waiting for y or n. The menu goes on after a refused
  // value or an unknown number until q or the end of input, and the exit code is still 0.
  const Case cases[] = {
      {"two settings, then quit", "8\n12\n4\n  hi\nq\n", SettingsFileWith({{8, "12"}, {4, "  hi"}}),
       ""},
      {"Enter alone keeps the value", "8\n\nq\n", kDefaultFile, ""},
      {"a refused value changes nothing", "17\n13\n", kDefaultFile, "from 1 to 12"},
      {"no such setting", "18\nQ\n", kDefaultFile, "type a setting's number, P, R or Q"},
      {"reset after a yes", "8\n3\nr\ny\n", kDefaultFile, ""},
      {"no reset after a no", "8\n3\nr\nn\n", SettingsFileWith({{8, "3"}}), ""},
      {"the password", "p\nabc\nabc\n", "", ""},
      {"the password by its number", "3\n\n\n", kDefaultFile, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    dir.WriteFile(shell::kSettingsFileName, kDefaultFile);
    const auto result = Util(dir, {"menu"}, c.input);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.output.find("Number of a setting to change it"), std::string::npos);
    // An empty after means a password was set; its stored form is not compared, only the '$' that
    // starts the third line.
    if (c.after.empty()) {
      EXPECT_EQ(SettingsText(dir).substr(0, 7), "1\r\n0\r\n$");
    } else {
      EXPECT_EQ(SettingsText(dir), c.after);
    }
    if (!c.error.empty()) {
      EXPECT_NE(result.errors.find(c.error), std::string::npos) << result.errors;
    }
  }
}

TEST(VelmaroUtil, CommandLine) {
  TempDataDir dir;
  const auto help = Util(dir, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // Each command and option must appear somewhere in the help output.
  for (const char* command : {"show", "set NAME VALUE", "password", "reset", "--data-dir DIR"}) {
    EXPECT_NE(help.output.find(command), std::string::npos) << command;
  }
  // Not on a terminal, no command is an error rather than a menu.
  const auto nothing = Util(dir, {});
  EXPECT_EQ(nothing.exitCode, 2);
  EXPECT_NE(nothing.errors.find("missing COMMAND"), std::string::npos);
  // A data directory that does not exist gives exit code 1 with 'no such directory', and no
  // settings file appears in dir.
  const auto missing = testsupport::RunChild(
      {VELMARO_UTIL_BINARY, "--data-dir", dir.PathOf("missing").string(), "show"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.errors.find("no such directory"), std::string::npos);
  EXPECT_FALSE(dir.Exists(shell::kSettingsFileName));
}

}  // namespace
