// velmaro-query run as a user runs it, on an organiser filled by a scripted session.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "query/query_fixture.h"

namespace query_tests {
namespace {

// The organiser is filled once per suite because filling runs a whole scripted session. Every test
// in the suite shares it and only reads it.
class QueryTool : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    organiser_ = std::make_unique<TempDataDir>();
    FillOrganiser(*organiser_);
  }
  static void TearDownTestSuite() { organiser_.reset(); }

  // Created in SetUpTestSuite and released in TearDownTestSuite, so it lives exactly as long as
  // the suite.
  static std::unique_ptr<TempDataDir> organiser_;
};
std::unique_ptr<TempDataDir> QueryTool::organiser_;

// One expected run: the exact standard output and exit code. Standard error must always be empty.
struct AnswerCase {
  std::vector<std::string> args;
  int exitCode;
  std::string output;
};

void ExpectAnswers(const TempDataDir& dir, const std::vector<AnswerCase>& cases) {
  for (const AnswerCase& c : cases) {
    std::string command;
    // The arguments are joined only to label failures in the trace.
    for (const std::string& arg : c.args) command += arg + " ";
    SCOPED_TRACE(command);
    const ChildResult result = RunQuery(dir, c.args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.errors, "");
  }
}

// Maps each file name to its bytes, so comparing two snapshots detects any created, removed or
// rewritten file.
std::map<std::string, std::vector<uint8_t>> Snapshot(const TempDataDir& dir) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const std::string& name : dir.FileNames()) files[name] = dir.ReadFile(name);
  return files;
}

TEST_F(QueryTool, AnswersAsTextAndJsonWithoutChangingTheData) {
  const auto before = Snapshot(*organiser_);
  // Exit code 1 means nothing was found. With --json the tool still prints an empty document. With
  // 364 days from 2024-03-01 the range ends on 2025-02-27, one day short of the 2/28 reminder, so
  // nothing is found.
  ExpectAnswers(
      *organiser_,
      {
          {{"agenda", "--from", "2024-02-28", "--days", "3"},
           0,
           "Wednesday 2024-02-28\n"
           "  6:00 AM   Standup\n"
           "  9:00 AM   Review café\n"
           "  page      Dentist at 10\n"
           "  page      bring card\n"
           "  reminder  2/28 - PAY RENT\n"
           "\n"
           "Thursday 2024-02-29\n"
           "  reminder  2/29 - LEAP DAY\n"},
          {{"--json", "agenda", "--from=2024-02-28"},
           0,
           R"({"version":1,"days":[{"date":"2024-02-28","weekday":"Wednesday","hours":[)"
           R"({"start":"2024-02-28T06:00","label":"6:00 AM","text":"Standup"},)"
           R"({"start":"2024-02-28T09:00","label":"9:00 AM","text":"Review café"}],)"
           R"("appointment":["Dentist at 10","bring card"],)"
           R"("reminders":[{"number":1,"title":"2/28 - PAY RENT","lines":["landlord"]}]}]})"
           "\n"},
          {{"agenda", "--from", "2024-03-01", "--days", "364"}, 1, ""},
          {{"todo"}, 0, " 1  CALL \"BOB\"\n"},
          {{"todo", "--json"},
           0,
           R"({"version":1,"todo":[{"number":1,"subject":"CALL \"BOB\"","lines":["about the deal"]}]})"
           "\n"},
          // Only a to z are taken without regard to case: "É" finds only itself.
          {{"search", "café"},
           0,
           "journal: 1: the café is shut\nplanner: 2024-02-28 9:00 AM: Review café\n"},
          {{"search", "CAFÉ"}, 0, "journal: 1: Rain in the CAFÉ\n"},
          {{"search", "--", "-1234"}, 0, "phone: 1: 555-1234\n"},
          {{"search", "at 10"}, 0, "appointments: 2024-02-28: Dentist at 10\n"},
          {{"search", "land"}, 0, "reminders: 1: landlord\n"},
          {{"search", "lord", "--json"},
           0,
           R"({"version":1,"hits":[{"where":"reminders","number":1,"day":"","line":1,)"
           R"("label":"","text":"landlord"}]})"
           "\n"},
          {{"search", "review", "--json"},
           0,
           R"({"version":1,"hits":[{"where":"planner","number":1,"day":"2024-02-28","line":4,)"
           R"("label":"9:00 AM","text":"Review café"}]})"
           "\n"},
          {{"search", "nowhere"}, 1, ""},
          {{"search", "nowhere", "--json"}, 1, "{\"version\":1,\"hits\":[]}\n"},
          {{"phone", "lee"}, 0, "Ann Lee (Lee & Co)\n  PHONE  555-0100\n"},
          {{"phone", "acme", "--json"},
           0,
           R"({"version":1,"cards":[{"number":1,"name":"Bob Smith","company":"ACME","email":"",)"
           R"("phones":[{"label":"PHONE","number":"555-1234"}]}]})"
           "\n"},
          // A card without an address is no answer for a mail program.
          {{"phone", "o", "--mutt"},
           0,
           "1 address found in Velmaro\nann@example.org\tAnn Lee\tLee & Co; PHONE 555-0100\n"},
          {{"phone", "acme", "--mutt"}, 1, "No addresses found in Velmaro\n"},
          {{"phone", "nobody"}, 1, ""},
      });
  // An unchanged snapshot after every query above shows that the tool only reads the data.
  EXPECT_TRUE(Snapshot(*organiser_) == before);
}

// The 2/29 reminder shows in leap year 2028. In 2025 only 2/28 appears. With 365 days from
// 2025-03-01 the last day is 2026-02-28, which catches PAY RENT, and 2026 has no 2/29.
TEST_F(QueryTool, ReminderOnTheLeapDayFallsOnlyInLeapYears) {
  ExpectAnswers(*organiser_, {
                                 {{"agenda", "--from", "2028-02-29"},
                                  0,
                                  "Tuesday 2028-02-29\n  reminder  2/29 - LEAP DAY\n"},
                                 {{"agenda", "--from", "2025-02-28", "--days", "2"},
                                  0,
                                  "Friday 2025-02-28\n  reminder  2/28 - PAY RENT\n"},
                                 {{"agenda", "--from", "2025-03-01", "--days", "365"},
                                  0,
                                  "Saturday 2026-02-28\n  reminder  2/28 - PAY RENT\n"},
                             });
}

// Every command finds nothing and exits 1. JSON output is still a complete empty document.
TEST(QueryToolData, EmptyDataDirectoryFindsNothing) {
  TempDataDir dir;
  ExpectAnswers(dir, {
                         {{"agenda"}, 1, ""},
                         {{"agenda", "--json"}, 1, "{\"version\":1,\"days\":[]}\n"},
                         {{"todo"}, 1, ""},
                         {{"todo", "--json"}, 1, "{\"version\":1,\"todo\":[]}\n"},
                         {{"search", "a"}, 1, ""},
                         {{"phone", "a"}, 1, ""},
                         {{"phone", "a", "--json"}, 1, "{\"version\":1,\"cards\":[]}\n"},
                     });
  // Querying must not create any file in the data directory.
  EXPECT_TRUE(dir.FileNames().empty());
}

// The journal gets 100 trailing 0xFF bytes, and HTODO.DAT is replaced by a directory, so one file
// is partly readable and one is unreadable.
TEST(QueryToolData, DamagedFilesAreNamedAndTheRestIsListed) {
  TempDataDir dir;
  FillOrganiser(dir);
  std::vector<uint8_t> journal = dir.ReadFile("HJOURNAL.DAT");
  journal.resize(journal.size() + 100, 0xFF);
  dir.WriteFile("HJOURNAL.DAT", journal);
  std::filesystem::remove(dir.PathOf("HTODO.DAT"));
  std::filesystem::create_directory(dir.PathOf("HTODO.DAT"));

  // The search still gives the hits from readable data and exits 0, while naming both problems on
  // standard error.
  const ChildResult search = RunQuery(dir, {"search", "café"});
  EXPECT_EQ(search.exitCode, 0);
  EXPECT_EQ(search.output,
            "journal: 1: the café is shut\nplanner: 2024-02-28 9:00 AM: Review café\n");
  EXPECT_NE(search.errors.find("HJOURNAL.DAT: the last 100 bytes are a torn record, left out"),
            std::string::npos)
      << search.errors;
  EXPECT_NE(search.errors.find("cannot read " + dir.PathOf("HTODO.DAT").string()),
            std::string::npos)
      << search.errors;

  const ChildResult todo = RunQuery(dir, {"todo"});
  EXPECT_EQ(todo.exitCode, 1);
  EXPECT_NE(todo.errors.find("HTODO.DAT"), std::string::npos) << todo.errors;
}

// Every bad argument list must give exit code 2, no output and exactly two lines on standard
// error: a message prefixed with the program name, then the pointer to --help. The day bounds show
// that only 1 to 366 are accepted, and 2023-02-29 is rejected as a date.
TEST(QueryToolArguments, WrongArgumentsGetOneLineAndExitCode2) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"calendar"},
      {"search"},
      {"search", ""},
      {"todo", "extra"},
      {"agenda", "--days", "0"},
      {"agenda", "--days", "367"},
      {"agenda", "--days", "7x"},
      {"agenda", "--from", "2023-02-29"},
      {"agenda", "--from"},
      {"todo", "--from", "2024-01-01"},
      {"todo", "--mutt"},
      {"phone", "a", "--mutt", "--json"},
      {"--bogus", "todo"},
      {"--xdg-data", "todo"},
  };
  TempDataDir dir;
  for (const auto& args : cases) {
    std::string command;
    for (const std::string& arg : args) command += arg + " ";
    SCOPED_TRACE(command);
    const ChildResult result = RunQuery(dir, args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(result.errors.starts_with("velmaro-query: ")) << result.errors;
    EXPECT_TRUE(result.errors.ends_with("\nTry 'velmaro-query --help'.\n")) << result.errors;
    // Counting newlines proves the message itself is a single line.
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 2) << result.errors;
  }
  // --help writes to standard output and exits 0.
  const ChildResult help = RunQuery(dir, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.output.starts_with("Usage: velmaro-query")) << help.output;
}

}  // namespace
}  // namespace query_tests
