/*
 * Parses a tool's command line against a list of option rules and keeps what it found for later
 * questions. The constructor adds the shared options to the program's own rules. Read splits the
 * arguments into (option, value) pairs and operands, and Given, Value and Values answer from those
 * pairs. FindDataDirectory turns --data-dir or --xdg-data into one directory. Start runs Read, the
 * help and version answers and FindDataDirectory in that order, and the free functions print the
 * messages and return the exit status to use.
 */
#include "platform/runtime/arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/files/xdg_data.h"

namespace platform {

namespace {
// Appended after each program's own rules, so Rule finds a program rule of the same name first.
constexpr OptionRule kShared[] = {
    {"--help"}, {"-h"}, {"--version"}, {"--data-dir", true}, {"--xdg-data"},
};

// Standard output may be buffered, so a write error such as a closed pipe or a full disk may only
// show at the flush; the answer then ends with kExitFailed.
int Answered() {
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kExitDone : kExitFailed;
}
}  // namespace

std::optional<int> NumberIn(std::string_view text, int least, int most) {
  int value = 0;
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars refuses empty text, a leading '+' or space, and numbers that overflow int. The end
  // check refuses trailing text, so "3x" gives nullopt, and so does "12" with least 1 and most 8.
  if (code != std::errc() || end != text.data() + text.size() || value < least || value > most) {
    return std::nullopt;
  }
  return value;
}

std::string_view ProgramVersion() { return VELMARO_VERSION; }

void ReportNote(std::string_view program, std::string_view note) {
  // What the program wrote before stays before its words.
  std::fflush(stdout);
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(),
               static_cast<int>(note.size()), note.data());
}

int ReportWrongArguments(std::string_view program, std::string_view message) {
  ReportNote(program, message);
  std::fprintf(stderr, "Try '%.*s --help'.\n", static_cast<int>(program.size()), program.data());
  return kExitWrongArguments;
}

int ReportFailure(std::string_view program, std::string_view message) {
  ReportNote(program, message);
  return kExitFailed;
}

int AnswerHelp(std::string_view usage) {
  std::fwrite(usage.data(), 1, usage.size(), stdout);
  return Answered();
}

int AnswerVersion(std::string_view program) {
  std::printf("%.*s %.*s\n", static_cast<int>(program.size()), program.data(),
              static_cast<int>(ProgramVersion().size()), ProgramVersion().data());
  return Answered();
}

Arguments::Arguments(std::string_view program, std::vector<OptionRule> rules)
    : program_(program), rules_(std::move(rules)) {
  rules_.insert(rules_.end(), std::begin(kShared), std::end(kShared));
}

const OptionRule* Arguments::Rule(std::string_view name) const {
  const auto found = std::find_if(rules_.begin(), rules_.end(),
                                  [name](const OptionRule& rule) { return rule.name == name; });
  return found == rules_.end() ? nullptr : &*found;
}

std::optional<int> Arguments::Start(const std::vector<std::string>& args, std::string_view usage) {
  std::string error;
  if (!Read(args, error)) return WrongArguments(error);
  // Help and version are answered before the data directory is checked, so --help still works with
  // both --data-dir and --xdg-data given.
  if (const auto answered = AnswerHelpOrVersion(usage)) return answered;
  if (!FindDataDirectory(error)) return WrongArguments(error);
  return std::nullopt;
}

bool Arguments::Read(const std::vector<std::string>& args, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      // Everything after "--" is an operand, even text that begins with '-'.
      operands_.insert(operands_.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    // No option begins with a digit, so "-1" stays the negative number it reads as.
    if (arg.size() < 2 || arg[0] != '-' || std::isdigit(static_cast<unsigned char>(arg[1]))) {
      operands_.push_back(arg);
      continue;
    }
    // Only long options split at '=': "--scale=3" gives the name "--scale", while "-h=1" stays
    // whole and is an unknown option.
    const size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    const OptionRule* rule = Rule(name);
    if (rule == nullptr) {
      error = "unknown option " + name;
      return false;
    }
    if (!rule->takesValue) {
      if (equals != std::string::npos) {
        error = "option " + name + " takes no value";
        return false;
      }
      // -h is stored as --help, so Given("--help") finds either spelling.
      given_.emplace_back(name == "-h" ? "--help" : name, "");
    } else if (equals != std::string::npos) {
      // The value may be empty: "--script=" gives "".
      given_.emplace_back(name, arg.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      // The next argument is taken as the value whatever it looks like: "--script --help" makes
      // "--help" the script.
      given_.emplace_back(name, args[++i]);
    } else {
      error = "option " + name + " needs a value";
      return false;
    }
  }
  return true;
}

bool Arguments::Given(std::string_view option) const {
  return std::any_of(given_.begin(), given_.end(),
                     [option](const auto& entry) { return entry.first == option; });
}

std::string Arguments::Value(std::string_view option, std::string_view fallback) const {
  const std::vector<std::string> values = Values(option);
  // The last value wins: "--scale 2 --scale 3" gives "3".
  return values.empty() ? std::string(fallback) : values.back();
}

std::vector<std::string> Arguments::Values(std::string_view option) const {
  std::vector<std::string> values;
  for (const auto& [name, value] : given_) {
    if (name == option) values.push_back(value);
  }
  return values;
}

bool Arguments::CheckOperands(const std::vector<std::string_view>& names,
                              std::string& error) const {
  if (operands_.size() < names.size()) {
    // Names the first missing operand: one operand for {"FILE", "DIR"} gives "missing DIR".
    error = "missing " + std::string(names[operands_.size()]);
    return false;
  }
  if (operands_.size() > names.size()) {
    // Names the first extra operand, the one at index names.size().
    error = "unexpected argument " + operands_[names.size()];
    return false;
  }
  return true;
}

bool Arguments::FindDataDirectory(std::string& error) {
  if (!Given("--xdg-data")) {
    // Without --xdg-data the last --data-dir wins, or "." when none was given.
    dataDirectory_ = Value("--data-dir", ".");
    return true;
  }
  if (Given("--data-dir")) {
    error = "give only one of --data-dir and --xdg-data";
    return false;
  }
  // An empty result is what this code treats as no usable path from either variable.
  dataDirectory_ = XdgDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (dataDirectory_.empty()) {
    error = "--xdg-data: neither XDG_DATA_HOME nor HOME is an absolute path";
    return false;
  }
  return true;
}

bool Arguments::MakeDesktopDataDirectory(std::string& error) const {
  // Short-circuits, so with --data-dir or the default nothing is created.
  return !Given("--xdg-data") || CreateDataDirectory(dataDirectory_, error);
}

std::optional<int> Arguments::AnswerHelpOrVersion(std::string_view usage) const {
  // Help wins when both are given.
  if (Given("--help")) return AnswerHelp(usage);
  if (Given("--version")) return AnswerVersion(program_);
  return std::nullopt;
}

}  // namespace platform
