// Every program that writes a data directory: one at a time, and never in another's way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/settings.h"
#include "support/child_run.h"
#include "support/file_snapshot.h"
#include "support/headless_session.h"
#include "support/stand_in_program.h"
#include "support/temp_data_dir.h"

namespace {

using testsupport::ChildResult;
using testsupport::Differences;
using testsupport::Files;
using testsupport::ReadAll;
using testsupport::RunChild;
using testsupport::TempDataDir;

// Returns the settings file's bytes as text, so it can be compared with an expected settings
// string.
std::string SettingsText(const TempDataDir& dir) {
  const auto bytes = dir.ReadFile(shell::kSettingsFileName);
  return {bytes.begin(), bytes.end()};
}

// Another program holding the directory: a lock through a file description of its own.
class HeldDirectory {
 public:
  // Opens the data directory itself, read-only and with O_CLOEXEC, so the children the test starts
  // do not inherit this descriptor and the lock stays with this object alone.
  explicit HeldDirectory(const TempDataDir& dir)
      : fd_(::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // LOCK_NB makes the expectation fail at once if the directory is already locked, instead of
    // hanging the test. The flock lock belongs to this open file description and lasts until the
    // destructor closes it.
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~HeldDirectory() { ::close(fd_); }
  // Copying is deleted because every copy would close the same descriptor.
  HeldDirectory(const HeldDirectory&) = delete;
  HeldDirectory& operator=(const HeldDirectory&) = delete;

 private:
  int fd_;
};

TEST(WriterLock, EveryWriterIsRefusedWithTheSameMessageAndReadersStillRead) {
  TempDataDir dir;
  // A first run that only presses Esc prepares the data directory the writers then work on.
  ASSERT_EQ(testsupport::RunProgram(dir, "key Esc\n"), 0);
  dir.WriteFile("keys.script", "key F5\nkey Esc\n");
  TempDataDir inputs;
  inputs.WriteFile("card.vcf", "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann\r\nEND:VCARD\r\n");
  inputs.WriteFile("day.ics",
                   "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\nBEGIN:VEVENT\r\n"
                   "UID:1\r\nDTSTART;VALUE=DATE:19930305\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\n"
                   "END:VCALENDAR\r\n");
  const std::string data = dir.Path().string();
  struct Case {
    std::string program;
    std::vector<std::string> args;  // after the program's path
    std::string input = "";
  };
  // One case for each way of writing: the main program's headless script, four utility subcommands
  // (set, password, reset and the menu), both importers and the sync program.
  const Case writers[] = {
      {"velmaro",
       {"--headless", "--script", dir.PathOf("keys.script").string(), "--data-dir", data}},
      {"velmaro-util", {"--data-dir", data, "set", "pageColor", "3"}},
      {"velmaro-util", {"--data-dir", data, "password"}, "pw\npw\n"},
      {"velmaro-util", {"--data-dir", data, "reset"}},
      {"velmaro-util", {"--data-dir", data, "menu"}, "8\n3\nq\n"},
      {"velmaro-import", {"vcf", inputs.PathOf("card.vcf").string(), "--data-dir", data}},
      {"velmaro-import", {"ics", inputs.PathOf("day.ics").string(), "--data-dir", data}},
      {"velmaro-sync", {"--data-dir", data, "--contacts", inputs.PathOf("contacts").string()}},
  };
  const std::map<std::string, std::string> binaries = {{"velmaro", VELMARO_BINARY},
                                                       {"velmaro-util", VELMARO_UTIL_BINARY},
                                                       {"velmaro-import", VELMARO_IMPORT_BINARY},
                                                       {"velmaro-sync", VELMARO_SYNC_BINARY}};
  // Puts the program's binary path in front of the case's arguments and runs it as a child with
  // the case's input.
  auto run = [&binaries](const Case& c) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), binaries.at(c.program));
    testsupport::ChildOptions options;
    options.input = c.input;
    return RunChild(args, options);
  };
  // Each refused program prints its own name followed by this text, which holds the full path of
  // the data directory.
  const std::string inUse =
      ": data directory " + data + " is in use by another Velmaro program (try again later)\n";
  // Every file of the data directory before any writer runs; each refusal must leave exactly this.
  const Files before = ReadAll(dir);
  {
    // The lock is held only inside this block. The block's end closes the descriptor, which frees
    // the directory for the loop below.
    HeldDirectory held(dir);
    for (const Case& c : writers) {
      // For the utility, the subcommand sits at index 2, after the option and the directory. For
      // the other programs, index 0 gives the first argument, such as vcf or --headless.
      SCOPED_TRACE(c.program + " " + c.args[c.program == "velmaro-util" ? 2 : 0]);
      const ChildResult result = run(c);
      EXPECT_EQ(result.exitCode, 75);
      EXPECT_EQ(result.errors, c.program + inUse);
      // This is checked after every case, so a writer that changed any file before reporting the
      // lock fails here.
      EXPECT_EQ(Differences(ReadAll(dir), before), "");
    }
    // A program that only reads takes no lock and is not refused.
    EXPECT_EQ(RunChild({VELMARO_UTIL_BINARY, "--data-dir", data, "show"}).exitCode, 0);
    EXPECT_EQ(RunChild({VELMARO_EXPORT_BINARY, "ics", "--data-dir", data}).exitCode, 0);
  }
  // Once the holder is gone every writer gets through.
  for (const Case& c : writers) {
    SCOPED_TRACE(c.program + " " + c.args[c.program == "velmaro-util" ? 2 : 0]);
    const ChildResult result = run(c);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
  }
}

// velmaro runs the settings utility while it holds the directory itself: that utility writes
// under velmaro's lock, while any other started meanwhile is still refused, also one that names
// a descriptor of its own as the lock handed over.
TEST(WriterLock, TheUtilityVelmaroRunsWritesAndAStrayOneIsRefused) {
  TempDataDir dir;
  // Single quotes keep the binary's path one word in the shell script.
  const std::string util = "'" + std::string(VELMARO_UTIL_BINARY) + "'";
  // The script starts the utility three times and records each exit status in ran.txt. The first
  // run has the environment it was given. The second has env -i clearing it. The third comes after
  // the working directory, ., is opened as descriptor 7 and that descriptor is named in
  // VELMARO_DATA_LOCK_FD.
  testsupport::WriteScript(dir.PathOf("util.exe"),
                           util + " set pageColor 3\necho \"launched $?\" > ran.txt\n" +  //
                               "env -i " + util +
                               " set pageColor 4\necho \"stray $?\" >> ran.txt\n" +
                               "exec 7<.\nVELMARO_DATA_LOCK_FD=7 " + util +
                               " set pageColor 5\necho \"forged $?\" >> ran.txt");
  // The keys m and u have the main program run util.exe while it holds the directory; Esc then
  // leaves.
  dir.WriteFile("keys.script", "key m\nkey u\nkey Esc\n");
  const ChildResult result =
      RunChild({VELMARO_BINARY, "--headless", "--script", dir.PathOf("keys.script").string(),
                "--data-dir", dir.Path().string()});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  const auto ran = dir.ReadFile("ran.txt");
  // Only the first run gets through: 0, then 75 for the cleared environment and 75 for the
  // self-named descriptor.
  EXPECT_EQ(std::string(ran.begin(), ran.end()), "launched 0\nstray 75\nforged 75\n");
  // Only the first run's value 3 is in the settings; the 4 and the 5 of the refused runs never
  // reached them.
  EXPECT_EQ(SettingsText(dir), testsupport::SettingsFileWith({{10, "3"}}));
}

// A temporary file some other program keeps beside the settings is neither taken for our own
// nor harmed when the settings are replaced.
TEST(WriterLock, ReplacingTheSettingsLeavesOtherTemporaryFilesAlone) {
  struct Case {
    const char* name;
    // Runs one way of replacing the settings in the given directory and returns its exit code.
    std::function<int(const TempDataDir&)> write;
    std::string settings;
  };
  const Case cases[] = {
      {"F5 on the main screen",
       [](const TempDataDir& dir) { return testsupport::RunProgram(dir, "key F5\nkey Esc\n"); },
       testsupport::SettingsFileWith({{7, "10"}})},
      {"velmaro-util set",
       [](const TempDataDir& dir) {
         return RunChild({VELMARO_UTIL_BINARY, "--data-dir", dir.Path().string(), "set",
                          "pageColor", "3"})
             .exitCode;
       },
       testsupport::SettingsFileWith({{10, "3"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    ASSERT_EQ(testsupport::RunProgram(dir, "key Esc\n"), 0);
    // Stands for the other program's temporary file; its content must come through the write byte
    // for byte.
    dir.WriteFile("hpim.cfg.new", "another program's");
    // The directory as it is now, with only the settings file swapped for the case's text, so any
    // other file that is removed, added or changed shows as a difference.
    Files expected = ReadAll(dir);
    expected[shell::kSettingsFileName].assign(c.settings.begin(), c.settings.end());

    EXPECT_EQ(c.write(dir), 0);
    EXPECT_EQ(Differences(ReadAll(dir), expected), "");
  }
}

}  // namespace
