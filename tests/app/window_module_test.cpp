// The window comes from a module loaded only to open one: the program alone, with no module
// beside it, runs headless without SDL and says what is missing when asked for a window.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "support/stand_in_program.h"
#include "support/temp_data_dir.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A copy of the built program in a folder of its own, with the resources but no window module.
class LoneProgram {
 public:
  LoneProgram() {
    fs::copy_file(VELMARO_BINARY, Path());
    fs::create_directory_symlink(fs::path(VELMARO_BINARY).parent_path() / "resources",
                                 folder_.PathOf("resources"));
  }
  std::string Path() const { return folder_.PathOf("velmaro").string(); }

 private:
  testsupport::TempDataDir folder_;
};

TEST(WindowModule, AHeadlessRunNeedsNeitherTheModuleNorSdl) {
  const LoneProgram program;
  testsupport::TempDataDir data;
  // Run from the More menu while the program is up: a look at the program's own mappings.
  testsupport::WriteScript(data.PathOf("util.exe"), "cat /proc/$PPID/maps > maps.txt");
  data.WriteFile("run.script", "key m\nkey u\nkey Esc\n");
  testsupport::ChildOptions options;
  options.deadline = 60s;
  const testsupport::ChildResult result = testsupport::RunChild(
      {program.Path(), "--headless", "--script", data.PathOf("run.script").string(), "--data-dir",
       data.Path().string()},
      options);
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  const std::vector<uint8_t> bytes = data.ReadFile("maps.txt");
  const std::string maps(bytes.begin(), bytes.end());
  EXPECT_NE(maps.find(program.Path()), std::string::npos) << "the maps are the program's own";
  EXPECT_NE(maps.find("libc"), std::string::npos);
  EXPECT_EQ(maps.find("SDL"), std::string::npos) << maps;
  EXPECT_EQ(maps.find("velmaro-window"), std::string::npos) << maps;
}

TEST(WindowModule, WithoutTheModuleAWindowRunEndsWithTheReason) {
  const LoneProgram program;
  testsupport::TempDataDir data;
  testsupport::ChildOptions options;
  options.deadline = 60s;
  const testsupport::ChildResult result =
      testsupport::RunChild({program.Path(), "--data-dir", data.Path().string()}, options);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.errors.find("the window module velmaro-window.so cannot be loaded (run with "
                               "--headless to work without a window)"),
            std::string::npos)
      << result.errors;
  EXPECT_NE(
      result.errors.find((fs::path(program.Path()).parent_path() / "velmaro-window.so").string()),
      std::string::npos)
      << result.errors;
}

}  // namespace
