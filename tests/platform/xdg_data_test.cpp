/*
 * Tests that check how the data directory is chosen from XDG_DATA_HOME and HOME, and that
 * CreateDataDirectory builds missing parents with owner-only permissions. They also check that it
 * names the path when a file blocks the directory, and how ParseOptions handles --xdg-data next to
 * --data-dir.
 */
#include "platform/files/xdg_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/runtime/options.h"
#include "support/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::XdgDataDirectory;

TEST(XdgData, DirectoryFromTheEnvironment) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* want;
  };
  // An absolute XDG_DATA_HOME wins. An unset, empty or relative one falls back to HOME plus
  // .local/share. Without an absolute HOME the answer is empty, which means no directory.
  const Case cases[] = {
      {"/srv/data", "/home/ann", "/srv/data/velmaro"},
      {nullptr, "/home/ann", "/home/ann/.local/share/velmaro"},
      {"", "/home/ann", "/home/ann/.local/share/velmaro"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/velmaro"},
      {nullptr, nullptr, ""},
      {"data", "home/ann", ""},
  };
  for (const Case& c : cases) {
    // Null entries are printed as "(unset)" because building a std::string from a null pointer is
    // undefined.
    SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " / " +
                 (c.home ? c.home : "(unset)"));
    EXPECT_EQ(XdgDataDirectory(c.xdgDataHome, c.home), c.want);
  }
}

TEST(XdgData, CreatesMissingParentsPrivately) {
  testsupport::TempDataDir dir;
  const fs::path target = dir.Path() / "share" / "deep" / "velmaro";
  std::string error;
  // Neither "share" nor "deep" exists yet, so this call must create every missing level.
  ASSERT_TRUE(platform::CreateDataDirectory(target.string(), error)) << error;
  for (const fs::path& made : {dir.Path() / "share", target}) {
    ASSERT_TRUE(fs::is_directory(made)) << made;
    // Masking with perms::all drops the set-id and sticky bits, so only the nine rwx bits are
    // compared with 0700. This holds for the new parent as well as the target.
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
  }
  // A second start finds it there.
  EXPECT_TRUE(platform::CreateDataDirectory(target.string(), error)) << error;
}

TEST(XdgData, ParentThatIsAFileIsNamed) {
  testsupport::TempDataDir dir;
  dir.WriteFile("share", "not a directory");
  std::string error;
  EXPECT_FALSE(platform::CreateDataDirectory((dir.Path() / "share" / "velmaro").string(), error));
  // Only the tail of the path is searched for, so the check does not depend on the temporary
  // prefix.
  EXPECT_NE(error.find("share/velmaro"), std::string::npos) << error;
}

TEST(XdgData, CommandLineOption) {
  // The expected path comes from the same function and the live environment, so the test holds on
  // any machine. When no path results, ParseOptions must fail.
  const std::string want = XdgDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  platform::Options options;
  std::string error;
  EXPECT_EQ(platform::ParseOptions({"off", "--xdg-data"}, options, error), !want.empty());
  EXPECT_TRUE(options.firstArgumentOff);
  EXPECT_TRUE(options.createDataDirectory);
  if (!want.empty()) {
    EXPECT_EQ(options.dataDirectory, want);
  }

  platform::Options plain;
  ASSERT_TRUE(platform::ParseOptions({"--data-dir", "x"}, plain, error)) << error;
  // --data-dir alone does not ask for the directory to be created.
  EXPECT_FALSE(plain.createDataDirectory);
  EXPECT_EQ(plain.dataDirectory, "x");

  // Both orders are tried, so the conflict is caught whichever option comes first.
  for (const auto& args : {std::vector<std::string>{"--xdg-data", "--data-dir", "x"},
                           std::vector<std::string>{"--data-dir", "x", "--xdg-data"}}) {
    platform::Options both;
    error.clear();
    EXPECT_FALSE(platform::ParseOptions(args, both, error));
    EXPECT_NE(error.find("only one"), std::string::npos) << error;
  }
}

}  // namespace
