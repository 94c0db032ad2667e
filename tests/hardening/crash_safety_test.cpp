// The program killed at any moment of a session that writes many records: the next start reads
// every file, each record is as it was before or after its write, and only the one record being
// written at the kill may be neither.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_run.h"
#include "support/file_snapshot.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDataDir;
using testsupport::Files;
using testsupport::ReadAll;

constexpr int kPagesPerBook = 6;
constexpr int kCards = 6;
constexpr int kDays = 4;
constexpr int kKills = 30;

std::string Times(int n, const std::string& lines) {
  std::string all;
  for (int i = 0; i < n; ++i) all += lines;
  return all;
}

// The settings file rewritten a few times (the desktop pattern one step on and back), then
// every record written once: pages added to both books, cards (the free one first, then at the
// end), appointments and planner pages for days one after the other.
std::string AddingSession() {
  std::string script = Times(3, "key F5\nkey F6\n");
  for (const char* book : {"j", "i"}) {
    script += std::string("key ") + book + "\n";
    for (int k = 0; k < kPagesPerBook; ++k)
      script += "key a\ntype " + std::string(book) + std::to_string(k) + " page\nkey Esc\n";
    script += "key Esc\n";
  }
  script += "key p\n";
  for (int k = 0; k < kCards; ++k)
    script += "key a\ntype Card " + std::to_string(k) + "\nkey Esc\n";
  script += "key Esc\nkey c\n";
  for (int k = 0; k < kDays; ++k)
    script += "key a\ntype day " + std::to_string(k) + "\nkey Esc\nkey Alt+A\nkey Esc\nkey Right\n";
  return script + "key Esc\n";
}

// Every page and card written a second time, in place.
std::string UpdatingSession() {
  std::string script;
  for (const char* book : {"j", "i"})
    script += std::string("key ") + book + "\nkey Home\n" +
              Times(kPagesPerBook, "key u\ntype !\nkey Esc\nkey PgDn\n") + "key Esc\n";
  return script + "key p\nkey Home\n" + Times(kCards, "key u\ntype !\nkey Esc\nkey PgDn\n") +
         "key Esc\n";
}

// Opens every book, card and list and pages through all of it.
std::string ReadingSession() {
  std::string script;
  for (const char* book : {"j", "i", "p"})
    script +=
        std::string("key ") + book + "\n" + Times(kPagesPerBook + 2, "key PgDn\n") + "key Esc\n";
  return script + "key t\nkey Esc\nkey r\nkey Esc\nkey c\nkey Esc\nkey n\nkey Esc\n";
}

int64_t RecordSize(const std::string& name) {
  std::string upper;
  for (char ch : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (upper == "HBPHONE.DAT") return 1196;
  if (upper == "HDAILY.DAT") return 1458;
  if (upper.size() > 4 && upper.substr(upper.size() - 4) == ".DAT") return 1582;
  return 0;  // a file replaced whole
}

// A file being written when the kill came leaves its temporary copy beside it, named after the
// file; nothing reads it, and the file itself is whole.
void DropTemporaries(Files& files, const Files& known) {
  std::erase_if(files, [&known](const auto& file) {
    for (const auto& [name, bytes] : known)
      if (file.first.starts_with(name + ".")) return true;
    return false;
  });
}

// The lines of errors other than the start-up's notes on a file it repaired.
std::string WithoutRepairNotes(const std::string& errors) {
  std::string others;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("torn record at its end") == std::string::npos &&
        line.find(": completed from ") == std::string::npos) {
      others += line + "\n";
    }
  }
  return others;
}

std::vector<std::string> Arguments(const TempDataDir& dir, const std::string& script) {
  return {VELMARO_BINARY,      "--headless", "--script",   script,   "--data-dir",
          dir.Path().string(), "--date",     "1993-03-05", "--time", "10:00"};
}

class CrashSafety : public ::testing::Test {
 protected:
  // A script file beside the data directories, so it is none of their files.
  std::string ScriptFile(const std::string& name, const std::string& text) {
    const fs::path path = scripts.Path() / name;
    std::ofstream(path) << text;
    return path.string();
  }

  // Runs the program to its end; its files afterwards.
  Files Reference(const std::string& script) {
    TempDataDir dir;
    const auto result = testsupport::RunChild(Arguments(dir, script));
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    return ReadAll(dir);
  }

  TempDataDir scripts;
};

// Starts the program and kills it after `delay`, or lets it end when it is quicker.
void RunAndKill(const std::vector<std::string>& args, std::chrono::microseconds delay) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // A child whose output cannot be silenced ends without running.
    if (!::freopen("/dev/null", "w", stdout) || !::freopen("/dev/null", "w", stderr)) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(delay);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// The number of records of files that match none of the states the session gives them; a
// torn end counts as one. Files other than record files must be whole.
int RecordsInNoKnownState(const Files& files, const std::vector<Files>& states,
                          std::string& report) {
  int unknown = 0;
  for (const auto& [name, bytes] : files) {
    const int64_t size = RecordSize(name);
    if (size == 0) {
      bool known = false;
      for (const Files& state : states) known = known || state.at(name) == bytes;
      if (!known) report += name + " is not whole\n";
      unknown += known ? 0 : 1;
      continue;
    }
    const int64_t records = static_cast<int64_t>(bytes.size()) / size;
    for (int64_t n = 0; n < records; ++n) {
      const auto begin = bytes.begin() + n * size;
      bool known = false;
      for (const Files& state : states) {
        const auto& expected = state.at(name);
        known = known || (static_cast<int64_t>(expected.size()) >= (n + 1) * size &&
                          std::equal(begin, begin + size, expected.begin() + n * size));
      }
      if (!known) report += name + " record " + std::to_string(n) + " is garbage\n";
      unknown += known ? 0 : 1;
    }
    if (bytes.size() % size != 0) {
      report += name + " ends in a torn record\n";
      ++unknown;
    }
  }
  return unknown;
}

TEST_F(CrashSafety, KilledAnywhereLeavesEveryRecordBeforeOrAfterItsWrite) {
  const std::string adding = ScriptFile("adding", AddingSession());
  const std::string whole = ScriptFile("whole", AddingSession() + UpdatingSession());
  const std::string reading = ScriptFile("reading", ReadingSession());
  // Every state a file goes through: the settings' three patterns, then the records' states.
  std::vector<Files> allStates = {
      Reference(ScriptFile("empty", "")), Reference(ScriptFile("step", "key F5\n")),
      Reference(ScriptFile("back", "key F5\nkey F6\n")), Reference(adding)};
  const auto start = std::chrono::steady_clock::now();
  allStates.push_back(Reference(whole));
  const auto duration = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  // The session really writes what the states tell apart.
  ASSERT_NE(allStates[0].at("hpim.cfg"), allStates[1].at("hpim.cfg"));
  ASSERT_NE(allStates[1].at("hpim.cfg"), allStates[2].at("hpim.cfg"));
  ASSERT_NE(allStates[0].at("HJOURNAL.DAT"), allStates[3].at("HJOURNAL.DAT"));
  ASSERT_NE(allStates[3].at("HBPHONE.dat"), allStates[4].at("HBPHONE.dat"));

  // The moment of each kill is drawn from the session's length as far as it is known, early
  // moments (the start, where the files are made) more often than late ones. A kill that finds
  // the session over shows it is shorter, and later kills keep within that.
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> fraction(0.0, 1.0);
  int64_t horizon = duration.count();
  int interrupted = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const double share = fraction(random);
    const std::chrono::microseconds delay(static_cast<int64_t>(horizon * share * share));
    SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us");
    TempDataDir dir;
    RunAndKill(Arguments(dir, whole), delay);
    Files files = ReadAll(dir);
    DropTemporaries(files, allStates.back());
    for (const auto& [name, bytes] : files)
      ASSERT_TRUE(allStates.back().count(name)) << "unexpected file " << name;

    std::string report;
    EXPECT_LE(RecordsInNoKnownState(files, allStates, report), 1) << report;
    if (files == allStates.back()) {
      horizon = std::max<int64_t>(delay.count(), 1000);
    } else {
      ++interrupted;
    }

    const auto next = testsupport::RunChild(Arguments(dir, reading));
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(WithoutRepairNotes(next.errors), "");
    for (const auto& [name, bytes] : ReadAll(dir)) {
      if (RecordSize(name) > 0) {
        EXPECT_EQ(bytes.size() % RecordSize(name), 0u) << name;
      }
    }
  }
  // Most kills hit the session while it ran, or the test proves little.
  EXPECT_GE(interrupted, kKills / 2);
}

// Killed while the first start makes the files: each file there is whole, and the next start
// makes the others. None is ever left short.
TEST_F(CrashSafety, KilledWhileTheFirstStartMakesTheFilesLeavesOnlyWholeOnes) {
  const std::string empty = ScriptFile("empty", "");
  const auto start = std::chrono::steady_clock::now();
  const Files made = Reference(empty);
  int64_t horizon = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
  std::mt19937 random(20240612);
  std::uniform_real_distribution<double> fraction(0.0, 1.0);
  // Kills go on until enough of them came while the files were being made (a busy machine
  // makes the timing loose), or the test proves little.
  constexpr int kCutShortWanted = 8;
  int cutShort = 0;
  for (int kill = 0; kill < 10 * kKills && cutShort < kCutShortWanted; ++kill) {
    const std::chrono::microseconds delay(static_cast<int64_t>(horizon * fraction(random)));
    SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us");
    TempDataDir dir;
    RunAndKill(Arguments(dir, empty), delay);
    Files files = ReadAll(dir);
    DropTemporaries(files, made);
    for (const auto& [name, bytes] : files) {
      ASSERT_TRUE(made.count(name)) << "unexpected file " << name;
      EXPECT_EQ(bytes.size() % std::max<int64_t>(RecordSize(name), 1), 0u) << name << " is torn";
      EXPECT_EQ(bytes, made.at(name)) << name << " is not as it is made";
    }
    if (files.size() == made.size()) horizon = std::max<int64_t>(delay.count(), 1000);
    if (!files.empty() && files.size() < made.size()) ++cutShort;

    const auto next = testsupport::RunChild(Arguments(dir, empty));
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(next.errors, "");
    files = ReadAll(dir);
    DropTemporaries(files, made);
    EXPECT_EQ(files, made);
  }
  EXPECT_EQ(cutShort, kCutShortWanted);
}

// What a crash in the middle of an append leaves: part of a record at the end. The next start
// counts whole records only, so the next record added takes the torn one's place.
TEST(TornRecord, IsCountedOutAndTheNextAppendTakesItsPlace) {
  struct Case {
    const char* file;
    int64_t recordSize;
    const char* adding;  // from the main screen, a record appended at the end
  };
  const Case cases[] = {
      {"HJOURNAL.DAT", 1582, "key j\nkey a\ntype more\nkey Esc\nkey Esc\n"},
      {"HBPHONE.dat", 1196, "key p\nkey a\ntype more\nkey Esc\nkey Esc\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDataDir expected;
    ASSERT_EQ(testsupport::RunProgram(expected, c.adding), 0);
    ASSERT_EQ(testsupport::RunProgram(expected, c.adding), 0);
    TempDataDir dir;
    ASSERT_EQ(testsupport::RunProgram(dir, c.adding), 0);
    std::vector<uint8_t> torn = dir.ReadFile(c.file);
    const size_t whole = torn.size();
    ASSERT_EQ(whole % c.recordSize, 0u);
    for (int64_t n = 0; n < c.recordSize / 2; ++n) torn.push_back(static_cast<uint8_t>(n * 7 + 1));
    dir.WriteFile(c.file, torn);

    ASSERT_EQ(testsupport::RunProgram(dir, c.adding), 0);
    EXPECT_EQ(dir.ReadFile(c.file), expected.ReadFile(c.file));
  }
}

}  // namespace
