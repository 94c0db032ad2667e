// libpng and libcrypt are opened only when a screenshot or a password needs them. Where one
// cannot be opened (here an empty file of its name, found first through LD_LIBRARY_PATH), the
// command that needs it names the library on one line and the rest of the run goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/settings.h"
#include "support/child_run.h"
#include "support/stand_in_program.h"
#include "support/temp_data_dir.h"

namespace {

using testsupport::TempDataDir;

class UnloadableLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    broken_.WriteFile("libpng16.so.16", "");
    broken_.WriteFile("libcrypt.so.1", "");
  }

  testsupport::ChildResult Run(std::vector<std::string> args, const std::string& input = "") {
    testsupport::ChildOptions options;
    options.input = input;
    options.environment = {{"LD_LIBRARY_PATH", broken_.Path().string()}};
    return testsupport::RunChild(args, options);
  }

  testsupport::ChildResult RunVelmaro(const TempDataDir& data, const std::string& script) {
    const std::string scriptPath = broken_.PathOf("script").string();
    broken_.WriteFile("script", script);
    return Run({VELMARO_BINARY, "--headless", "--script", scriptPath, "--data-dir",
                data.Path().string(), "--date", "1993-03-05", "--time", "10:00"});
  }

  TempDataDir broken_;
};

size_t Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

std::string SettingsText(const TempDataDir& dir) {
  const auto bytes = dir.ReadFile(shell::kSettingsFileName);
  return {bytes.begin(), bytes.end()};
}

TEST_F(UnloadableLibrary, AScreenshotNamesLibpngAndTheScriptGoesOn) {
  TempDataDir data;
  const std::string shot = data.PathOf("shot.png").string();
  const auto result = RunVelmaro(data, "screenshot " + shot + "\nkey Esc\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors.rfind("velmaro: script line 1: cannot load libpng16.so.16: ", 0), 0u)
      << result.errors;
  EXPECT_EQ(Lines(result.errors), 1u) << result.errors;
  EXPECT_FALSE(data.Exists("shot.png"));
}

TEST_F(UnloadableLibrary, NoPasswordIsHashedAndAHashedOneOpensNothing) {
  TempDataDir data;
  const std::string defaults = testsupport::SettingsFileWith({});
  data.WriteFile(shell::kSettingsFileName, defaults);
  const auto util = Run({VELMARO_UTIL_BINARY, "--data-dir", data.Path().string(), "password"},
                        "Secret\nSecret\n");
  EXPECT_EQ(util.exitCode, 1);
  EXPECT_EQ(util.errors.rfind("velmaro-util: cannot load libcrypt.so.1: ", 0), 0u) << util.errors;
  EXPECT_EQ(SettingsText(data), defaults);

  // Set with libcrypt at hand, the hash cannot be checked without it: the right password is
  // refused rather than the hash taken for a typed text.
  testsupport::ChildOptions withLibcrypt;
  withLibcrypt.input = "Secret\nSecret\n";
  ASSERT_EQ(testsupport::RunChild(
                {VELMARO_UTIL_BINARY, "--data-dir", data.Path().string(), "password"}, withLibcrypt)
                .exitCode,
            0);
  const std::string hashed = SettingsText(data);
  const auto velmaro = RunVelmaro(data, "type Secret\nkey Enter\nkey F5\nkey Esc\n");
  EXPECT_EQ(velmaro.exitCode, 0);
  EXPECT_EQ(velmaro.errors.rfind("velmaro: cannot load libcrypt.so.1: ", 0), 0u) << velmaro.errors;
  EXPECT_EQ(SettingsText(data), hashed) << "F5 would have stored a new desktop pattern";
}

TEST_F(UnloadableLibrary, APasswordKeptInTheOldFormStillOpens) {
  TempDataDir data;
  data.WriteFile(shell::kSettingsFileName, testsupport::SettingsFileWith({{3, "Vhfuhw"}}));
  const std::string before = SettingsText(data);
  const auto velmaro = RunVelmaro(data, "type Secret\nkey Enter\nkey F5\nkey Esc\n");
  EXPECT_EQ(velmaro.exitCode, 0);
  EXPECT_NE(SettingsText(data), before) << "the program opened and stored the new pattern";
  EXPECT_NE(velmaro.errors.find("could not be stored hashed"), std::string::npos) << velmaro.errors;
}

}  // namespace
