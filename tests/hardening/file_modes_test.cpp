// The data is the user's alone: files the programs make are readable by their owner only, and
// so are the directories made to hold them. A file's own mode is left as its owner set it, except
// that the settings file is closed to others once it holds a password.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/settings.h"
#include "support/child_run.h"
#include "support/headless_session.h"
#include "support/scoped_env.h"
#include "support/stand_in_program.h"
#include "support/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunProgram;
using testsupport::TempDataDir;

// The usual umask, which leaves new files readable by everyone unless the program says otherwise.
class FileModes : public ::testing::Test {
 protected:
  void SetUp() override { previousUmask_ = ::umask(022); }
  void TearDown() override { ::umask(previousUmask_); }

 private:
  mode_t previousUmask_ = 0;
};

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

void ExpectEveryFilePrivate(const fs::path& directory) {
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.is_regular_file()) {
      EXPECT_EQ(ModeOf(entry.path()), 0600u) << entry.path();
    }
  }
}

TEST_F(FileModes, NewFilesAreTheOwnersAndOldOnesKeepTheirMode) {
  TempDataDir dir;
  ASSERT_EQ(RunProgram(dir, "key Esc\n"), 0);
  ASSERT_EQ(dir.FileNames().size(), 11u);
  ExpectEveryFilePrivate(dir.Path());

  // Shared on purpose by their owner, and written again: they stay as shared as they were.
  fs::permissions(dir.PathOf("HJOURNAL.DAT"), static_cast<fs::perms>(0640));
  fs::permissions(dir.PathOf("hpim.cfg"), static_cast<fs::perms>(0644));
  ASSERT_EQ(RunProgram(dir, "key j\nkey a\ntype page\nkey Esc\nkey Esc\nkey F5\nkey Esc\n"), 0);
  EXPECT_EQ(ModeOf(dir.PathOf("HJOURNAL.DAT")), 0640u);
  EXPECT_EQ(ModeOf(dir.PathOf("hpim.cfg")), 0644u);
}

TEST_F(FileModes, SettingsWithAPasswordAreTheOwnersWhoeverWritesThem) {
  TempDataDir dir;
  dir.WriteFile(shell::kSettingsFileName, testsupport::SettingsFileWith({}));
  fs::permissions(dir.PathOf("hpim.cfg"), static_cast<fs::perms>(0644));
  testsupport::ChildOptions options;
  options.input = "Secret\nSecret\n";
  const auto util = testsupport::RunChild(
      {VELMARO_UTIL_BINARY, "--data-dir", dir.Path().string(), "password"}, options);
  ASSERT_EQ(util.exitCode, 0) << util.errors;
  EXPECT_EQ(ModeOf(dir.PathOf("hpim.cfg")), 0600u);

  // The program's own rewrite, when the desktop pattern changes.
  fs::permissions(dir.PathOf("hpim.cfg"), static_cast<fs::perms>(0644));
  const auto before = dir.ReadFile("hpim.cfg");
  ASSERT_EQ(RunProgram(dir, "type Secret\nkey Enter\nkey F5\nkey Esc\n"), 0);
  ASSERT_NE(dir.ReadFile("hpim.cfg"), before) << "the password did not open the program";
  EXPECT_EQ(ModeOf(dir.PathOf("hpim.cfg")), 0600u);
}

TEST_F(FileModes, DirectoriesMadeForTheDataAreTheOwners) {
  testsupport::ScopedEnv defaultDrive("VELMARO_DRIVE_A", std::nullopt);
  TempDataDir dir;
  ASSERT_EQ(RunProgram(dir, "key m\nkey b\nkey Space\nkey Esc\n"), 0);
  ASSERT_TRUE(fs::is_directory(dir.PathOf("backup")));
  EXPECT_EQ(ModeOf(dir.PathOf("backup")), 0700u);
  EXPECT_FALSE(fs::is_empty(dir.PathOf("backup")));
  ExpectEveryFilePrivate(dir.PathOf("backup"));

  // The desktop's data directory, made on the first start with its missing parents.
  TempDataDir home;
  const fs::path dataHome = home.Path() / "share";
  const fs::path script = home.Path() / "script";
  std::ofstream(script) << "key Esc\n";
  testsupport::ChildOptions options;
  options.environment = {{"XDG_DATA_HOME", dataHome.string()}};
  const auto run = testsupport::RunChild(
      {VELMARO_BINARY, "--xdg-data", "--headless", "--script", script.string()}, options);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  for (const fs::path& made : {dataHome, dataHome / "velmaro"}) EXPECT_EQ(ModeOf(made), 0700u);
  ExpectEveryFilePrivate(dataHome / "velmaro");
}

TEST_F(FileModes, AnImportIntoAnEmptyDirectoryMakesAPrivateFile) {
  TempDataDir dir;
  TempDataDir input;
  input.WriteFile("ann.vcf",
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\n"
                  "TEL:555 0100\r\nEND:VCARD\r\n");
  const auto run =
      testsupport::RunChild({VELMARO_IMPORT_BINARY, "vcf", input.PathOf("ann.vcf").string(),
                             "--data-dir", dir.Path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"HBPHONE.dat"});
  ExpectEveryFilePrivate(dir.Path());
}

}  // namespace
