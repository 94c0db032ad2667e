// A pipe or a device where the program expects one of its files would block it for ever or feed it
// without end: it refuses them, names them, and leaves them where they are. And whatever the
// program waits for, SIGTERM and SIGINT end it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_run.h"
#include "support/stand_in_program.h"
#include "support/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::TempDataDir;

// Long enough for a sanitizer build on a busy machine; a program that blocks never gets there.
constexpr std::chrono::milliseconds kHangs = 30s;

testsupport::ChildResult RunVelmaro(const TempDataDir& dir, const std::string& script,
                                    testsupport::ChildOptions options = {}) {
  const fs::path scriptPath = dir.Path().string() + ".script";
  std::ofstream(scriptPath) << script;
  options.deadline = kHangs;
  auto result =
      testsupport::RunChild({VELMARO_BINARY, "--headless", "--script", scriptPath.string(),
                             "--data-dir", dir.Path().string(), "--date", "1993-03-05"},
                            options);
  fs::remove(scriptPath);
  return result;
}

TEST(SpecialFiles, APipeOrADeviceIsRefusedByName) {
  enum Kind { kPipe, kDevice };
  struct Case {
    const char* name;
    Kind kind;
    int exitCode;
    const char* reason;
  };
  const Case cases[] = {
      {"HTODO.DAT", kPipe, 5, "a named pipe, not a regular file"},
      {"Hnote.dat", kDevice, 5, "a device, not a regular file"},
      {"hpim.cfg", kPipe, 5, "a named pipe, not a regular file"},
      {"HELP.DAT", kPipe, 100, "a named pipe, not a regular file"},
      {"HELP.DAT", kDevice, 100, "a device, not a regular file"},
      {"ICON7.IMG", kPipe, 100, "a named pipe, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.reason);
    TempDataDir dir;
    const fs::path path = dir.PathOf(c.name);
    if (c.kind == kPipe) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      fs::create_symlink("/dev/zero", path);
    }
    const auto result = RunVelmaro(dir, "key Esc\n");
    ASSERT_FALSE(result.hung);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.errors;
    EXPECT_NE(result.errors.find(path.string() + ": " + c.reason + "\nRuntime error " +
                                 std::to_string(c.exitCode) + "\n"),
              std::string::npos)
        << result.errors;
    EXPECT_EQ(fs::symlink_status(path).type(),
              c.kind == kPipe ? fs::file_type::fifo : fs::file_type::symlink);
  }
}

// A pipe the user gives on purpose is read to its end.
TEST(SpecialFiles, AScriptFromAPipeIsReadWhole) {
  TempDataDir dir;
  const fs::path script = dir.Path().string() + ".script";
  std::ofstream(script) << "# the desktop pattern one step on\n"
                        << std::string(5000, '#') << "\nkey F5\n";
  testsupport::ChildOptions options;
  options.deadline = kHangs;
  const auto result = testsupport::RunChild(
      {"/bin/sh", "-c", "cat \"$1\" | \"$2\" --headless --script /dev/stdin --data-dir \"$3\"",
       "sh", script.string(), VELMARO_BINARY, dir.Path().string()},
      options);
  fs::remove(script);
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const auto settings = dir.ReadFile("hpim.cfg");
  EXPECT_NE(std::string(settings.begin(), settings.end()).find("\r\n10\r\n"), std::string::npos);
}

// The utility runs in the terminal and the program waits for it: a signal then ends both.
TEST(SpecialFiles, TermAndInterruptEndTheProgramWhileItWaitsForTheUtility) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    TempDataDir dir;
    const fs::path started = dir.Path().string() + ".started";
    testsupport::WriteScript(dir.PathOf("util.exe"),
                             "echo started > '" + started.string() + "'\nexec sleep 60\n");
    testsupport::ChildOptions options;
    options.whileRunning = [&](int pid) {
      for (auto until = std::chrono::steady_clock::now() + kHangs;
           !fs::exists(started) && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(20ms);
      }
      ::kill(pid, signal);
    };
    const auto result = RunVelmaro(dir, "key m\nkey u\n", options);
    fs::remove(started);
    ASSERT_FALSE(result.hung);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
  }
}

}  // namespace
