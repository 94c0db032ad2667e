/*
 * Runs the query tool. RunQuery checks the arguments and makes the data directory current, then
 * hands over to Query, which picks the command by its first operand. Each command reads the files
 * it needs, collects notes on damaged ones instead of stopping, and prints its answer as text, as
 * JSON or, for phone, as mail-program lines. The exit status separates found, nothing found and
 * wrong arguments, as the usage lists, so scripts can branch on it.
 */
#include "query/query_command.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "exchange/tool_setup.h"
#include "platform/runtime/arguments.h"
#include "platform/text/text_encoding.h"
#include "query/calendar_files.h"
#include "query/data_files.h"
#include "query/query_output.h"

namespace query {

namespace {

constexpr const char* kUsage =
    "Usage: velmaro-query [OPTIONS] COMMAND [ARGUMENTS]\n"
    "\n"
    "Looks up what a Velmaro data directory holds. The data files are only read,\n"
    "never changed.\n"
    "\n"
    "Commands:\n"
    "  agenda [--from YYYY-MM-DD] [--days N]\n"
    "                  the planner hours that hold text, the appointment page's\n"
    "                  lines and the reminders of each day from --from (default:\n"
    "                  today), N days of them (default 1, at most 366)\n"
    "  todo            the to-do items that hold something, with their numbers\n"
    "  search TEXT     every line that holds TEXT (letters a to z in either case)\n"
    "                  as \"where: page, day or card: the line\"\n"
    "  phone NAME      the cards whose name or company holds NAME, with their\n"
    "                  numbers; --mutt: a status line, then address, name and\n"
    "                  numbers separated by tabs, as mail programs read it\n"
    "\n"
    "Options:\n"
    "  --json          JSON for scripts, described in velmaro-query(1)\n"
    "  --data-dir DIR  the data directory (default: the current directory)\n"
    "  --xdg-data      the desktop's data directory, $XDG_DATA_HOME/velmaro\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "  --              ends the options\n"
    "\n"
    "Exit status: 0 found, 1 nothing found or the data directory unusable,\n"
    "2 wrong arguments.\n";

constexpr int kNothingFound = platform::kExitFailed;
constexpr int kMostDays = 366;

class Query {
 public:
  explicit Query(const platform::Arguments& arguments) : arguments_(arguments) {}

  int Run() {
    // Operands() is never empty here, because RunQuery refuses a missing command first.
    const std::string& command = Operands()[0];
    const size_t count = Operands().size() - 1;
    if (command == "agenda" && count == 0) return RunAgenda();
    if (command == "todo" && count == 0) return RunTodo();
    if (command == "search" && count == 1) return RunSearch();
    if (command == "phone" && count == 1) return RunPhone();
    // A known command with the wrong operand count gets its own message instead of "unknown
    // command".
    if (command == "agenda" || command == "todo" || command == "search" || command == "phone") {
      return WrongArguments("wrong number of arguments for " + command);
    }
    return WrongArguments("unknown command " + command + " (agenda, todo, search or phone)");
  }

  // Options that belong to one command only, refused with the others.
  std::optional<std::string> MisplacedOption() const {
    const std::string& command = Operands()[0];
    if (command != "agenda") {
      for (const char* name : {"--from", "--days"}) {
        if (arguments_.Given(name)) return name;
      }
    }
    // --mutt has its own output format, so it is refused alongside --json as well as with any
    // command other than phone.
    if (arguments_.Given("--mutt") && (command != "phone" || Json())) return "--mutt";
    return std::nullopt;
  }

 private:
  template <typename Record>
  std::vector<Record> Read(std::string_view name) {
    return ReadForQuery<Record>(name, notes_);
  }

  const std::vector<std::string>& Operands() const { return arguments_.Operands(); }
  bool Json() const { return arguments_.Given("--json"); }
  int WrongArguments(const std::string& message) const {
    return arguments_.WrongArguments(message);
  }

  // The notes on damaged files first, then the answer; nothing found is exit 1.
  int Answer(const std::string& text, bool found) {
    // Notes are written before the answer, whether anything was found or not.
    for (const std::string& note : notes_) arguments_.Note(note);
    std::cout << text << std::flush;
    // A failed write, such as to a closed pipe, counts as nothing found.
    if (!std::cout) return kNothingFound;
    return found ? 0 : kNothingFound;
  }

  int RunAgenda() {
    // Without --from the agenda starts today by the host's clock.
    platform::Date from = HostNow().date;
    if (arguments_.Given("--from")) {
      const std::string text = arguments_.Value("--from");
      const auto date = platform::ParseDate(text);
      if (!date) return WrongArguments("--from " + text + ": no date YYYY-MM-DD from 1980 to 2099");
      from = *date;
    }
    int days = 1;
    if (arguments_.Given("--days")) {
      const std::string text = arguments_.Value("--days");
      const std::optional<int> given = platform::NumberIn(text, 1, kMostDays);
      if (!given) {
        return WrongArguments("--days " + text + ": a number of days from 1 to " +
                              std::to_string(kMostDays));
      }
      days = *given;
    }
    const std::vector<AgendaDay> agenda = Agenda(ReadCalendarFiles(notes_).Sources(), from, days);
    // Found as soon as any day holds something; a span of empty days exits as nothing found.
    const bool found = std::any_of(agenda.begin(), agenda.end(),
                                   [](const AgendaDay& day) { return !day.Empty(); });
    return Answer(Json() ? AgendaJson(agenda) : AgendaText(agenda), found);
  }

  int RunTodo() {
    const std::vector<TodoItem> items = TodoItems(Read<store::PageRecord>(kTodoFile));
    return Answer(Json() ? TodoJson(items) : TodoText(items), !items.empty());
  }

  int RunSearch() {
    // The operand arrives as UTF-8; characters code page 437 lacks become "?", and the list of
    // lacking characters is dropped.
    const std::string text = platform::EncodeCp437(Operands()[1]).bytes;
    // Every character becomes one byte, so only an empty operand is empty here.
    if (text.empty()) return WrongArguments("search: the text to look for is empty");
    const exchange::DataSettings settings = exchange::ReadDataSettings(notes_);
    const std::vector<SearchHit> hits = Search(text, settings, notes_);
    return Answer(Json() ? SearchJson(hits) : SearchText(hits), !hits.empty());
  }

  int RunPhone() {
    // An empty name matches every card in LookUpPhone.
    const std::string name = platform::EncodeCp437(Operands()[1]).bytes;
    const auto cards = Read<store::PhoneCard>(kPhoneFile);
    const std::vector<PhoneCardMatch> matches =
        LookUpPhone(cards, exchange::ReadDataSettings(notes_).kind, name);
    if (arguments_.Given("--mutt")) {
      // With --mutt, found means at least one matching card has an address; matches without one do
      // not count.
      const bool addressed =
          std::any_of(matches.begin(), matches.end(),
                      [](const PhoneCardMatch& card) { return !card.email.empty(); });
      return Answer(PhoneMutt(matches), addressed);
    }
    return Answer(Json() ? PhoneJson(matches) : PhoneText(matches), !matches.empty());
  }

  const platform::Arguments& arguments_;
  std::vector<std::string> notes_;
};

}  // namespace

int RunQuery(const std::vector<std::string>& args) {
  platform::Arguments arguments(
      "velmaro-query", {{"--from", true}, {"--days", true}, {"--json", false}, {"--mutt", false}});
  // Start gives an exit status when the run ends there, as with --help and --version.
  if (const auto ended = arguments.Start(args, kUsage)) return *ended;
  if (arguments.Operands().empty()) {
    return arguments.WrongArguments("no command (agenda, todo, search or phone)");
  }
  Query query(arguments);
  // This check comes before the data directory is used, so a misplaced option exits as wrong
  // arguments with no file read.
  if (const auto option = query.MisplacedOption()) {
    return arguments.WrongArguments(*option + " belongs to " +
                                    (*option == "--mutt" ? "phone, without --json" : "agenda"));
  }
  std::string error;
  // The data files are opened by bare name, so the directory must be in use before query.Run.
  if (!exchange::UseDataDirectory(arguments.DataDirectory(), error)) {
    return arguments.Failed(error);
  }
  return query.Run();
}

}  // namespace query
