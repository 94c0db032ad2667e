/*
 * Tests RunCommandLine, which carries out the copy command itself and hands any other command to a
 * shell. Each table case starts a headless session, writes its files into a fresh temporary data
 * directory, puts the cursor at the top left, runs the command, and then checks the console rows
 * and the exact set of files in the backup directory. The second test points drive A at a
 * directory named by the environment, which does not exist before the first copy. It then checks
 * that a repeated copy overwrites a file whose name differs only in letter case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/console.h"
#include "platform/files/files.h"
#include "platform/processes/process.h"
#include "support/console_text.h"
#include "support/headless_session.h"
#include "support/scoped_env.h"
#include "support/temp_data_dir.h"

namespace {

// A name and its contents, used both for files written before the command and for files expected
// on drive A after it.
struct File {
  std::string name;
  std::string contents;
};

// One table row: files to create, the command, the console lines expected from row 1 onward, and
// the files drive A must hold afterwards, neither more nor fewer.
struct Case {
  const char* name;
  std::vector<File> files;
  std::string command;
  std::vector<std::string> consoleLines;
  std::vector<File> copied;  // what drive A: (the "backup" directory) holds afterwards
};

TEST(CommandLine, RunsTheCopyFormItselfAndAnythingElseThroughTheShell) {
  // In the first case the files are written in the order b, a, c but listed as a.dat, b.DAT,
  // c.Dat. The summary line is printed even when nothing is copied. Neither d.txt nor the dotted
  // .e.dat reaches drive A.
  const Case cases[] = {
      {"copy with a pattern in any letter case",
       {{"b.DAT", "bee"},
        {"a.dat", "ay"},
        {"c.Dat", "sea"},
        {"d.txt", "dee"},
        {".e.dat", "hidden"}},
       "copy *.DAT a:\\",
       {"a.dat", "b.DAT", "c.Dat", "        3 file(s) copied"},
       {{"a.dat", "ay"}, {"b.DAT", "bee"}, {"c.Dat", "sea"}}},
      {"the command word in capitals and the drive without its backslash",
       {{"x.dat", "ex"}},
       "COPY *.dat A:",
       {"x.dat", "        1 file(s) copied"},
       {{"x.dat", "ex"}}},
      {"a question mark stands for one character",
       {{"ab.dat", "1"}, {"abc.dat", "2"}},
       "copy a?.dat a:\\",
       {"ab.dat", "        1 file(s) copied"},
       {{"ab.dat", "1"}}},
      {"nothing matches",
       {{"x.txt", "ex"}},
       "copy *.DAT a:\\",
       {"File not found - *.DAT", "        0 file(s) copied"},
       {}},
      {"a drive with no directory",
       {{"x.dat", "ex"}},
       "copy *.DAT b:\\",
       {"Invalid drive letter", "        0 file(s) copied"},
       {}},
      {"standard output and error of a shell command",
       {},
       "echo one; echo two >&2",
       {"one", "two"},
       {}},
      {"the shell runs in the data directory",
       {{"note.txt", "in the data directory\n"}},
       "cat note.txt",
       {"in the data directory"},
       {}},
      {"a command that reads its input ends at once", {}, "cat; echo after", {"after"}, {}},
  };
  // Clearing both drive variables leaves drive A as the "backup" directory under the data
  // directory and gives drive B no directory, which the "Invalid drive letter" case needs.
  testsupport::ScopedEnv noDriveA("VELMARO_DRIVE_A", std::nullopt);
  testsupport::ScopedEnv noDriveB("VELMARO_DRIVE_B", std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts its own session with an empty input script, which is why the case whose
    // command reads input finishes at once.
    testsupport::StartHeadless("");
    testsupport::TempDataDir dir;
    for (const File& file : c.files) dir.WriteFile(file.name, file.contents);
    platform::ConsoleGotoXY(1, 1);
    EXPECT_EQ(platform::RunCommandLine(c.command), 0);
    std::vector<std::string> shown;
    // One row more than expected is read, and the expected list gets a blank entry to match. So
    // two expected lines compare rows 1 to 3, and any stray extra output fails the case.
    for (int row = 1; row <= static_cast<int>(c.consoleLines.size()) + 1; ++row) {
      shown.push_back(testsupport::ConsoleLineText(row));
    }
    std::vector<std::string> expected = c.consoleLines;
    expected.push_back("");
    EXPECT_EQ(shown, expected);
    std::vector<std::string> copiedNames;
    for (const File& file : c.copied) {
      copiedNames.push_back(file.name);
      const std::vector<uint8_t> bytes = dir.ReadFile("backup/" + file.name);
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), file.contents) << file.name;
    }
    std::vector<std::string> inBackup;
    // Cases that copy nothing may never create the backup directory; the listing then stays empty
    // and must equal the empty expected list.
    if (dir.Exists("backup")) {
      for (const auto& entry : std::filesystem::directory_iterator(dir.PathOf("backup"))) {
        inBackup.push_back(entry.path().filename().string());
      }
    }
    // Directory iteration order is unspecified, so both lists are sorted before they are compared.
    std::sort(inBackup.begin(), inBackup.end());
    std::sort(copiedNames.begin(), copiedNames.end());
    EXPECT_EQ(inBackup, copiedNames);
  }
}

TEST(CommandLine, DriveADirectoryFromTheEnvironmentIsMadeAndACopyReplacesAnyLetterCase) {
  testsupport::StartHeadless("");
  testsupport::TempDataDir dir;
  testsupport::TempDataDir elsewhere;
  platform::SetDataDirectory(dir.Path().string());
  const std::filesystem::path drive = elsewhere.Path() / "floppy" / "a";
  testsupport::ScopedEnv driveA("VELMARO_DRIVE_A", drive.string());
  dir.WriteFile("Hnote.dat", "new note");
  dir.WriteFile("HTODO.DAT", "todo");
  ASSERT_EQ(platform::RunCommandLine("copy *.DAT a:\\"), 0);
  // A second run finds the first copy under another case and replaces it.
  dir.WriteFile("Hnote.dat", "newer note");
  // After the rename, drive A holds HNOTE.DAT while the source is still Hnote.dat. The second copy
  // must write into HNOTE.DAT rather than add a second file, so the listing keeps exactly two
  // names.
  std::filesystem::rename(drive / "Hnote.dat", drive / "HNOTE.DAT");
  ASSERT_EQ(platform::RunCommandLine("copy *.DAT a:\\"), 0);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(drive)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"HNOTE.DAT", "HTODO.DAT"}));
  const auto note = elsewhere.ReadFile("floppy/a/HNOTE.DAT");
  EXPECT_EQ(std::string(note.begin(), note.end()), "newer note");
  // With drive A taken from the environment, no backup directory is made in the data directory.
  EXPECT_FALSE(dir.Exists("backup"));
}

}  // namespace
