#pragma once
// The command line every Velmaro program reads the same way: options anywhere among the
// operands, a value after the option or after "=", "--" ending the options, "-" and negative
// numbers operands ("-" standard input or output), --help, --version, --data-dir DIR or --xdg-data,
// and one wording for a wrong argument.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitWrongArguments = 2;

struct OptionRule {
  std::string_view name;  // "--output"
  bool takesValue = false;
};

// The whole of text as a decimal number from least to most; nullopt for anything else.
std::optional<int> NumberIn(std::string_view text, int least, int most);

// "0.1.0", the version every program reports.
std::string_view ProgramVersion();

// "PROGRAM: message" and "Try 'PROGRAM --help'." on standard error; kExitWrongArguments.
int ReportWrongArguments(std::string_view program, std::string_view message);
// "PROGRAM: message" on standard error; kExitFailed.
int ReportFailure(std::string_view program, std::string_view message);
// "PROGRAM: note" on standard error, for what the user should know of a run that goes on.
void ReportNote(std::string_view program, std::string_view note);
// The usage for --help, "PROGRAM VERSION" for --version, on standard output; the exit status.
int AnswerHelp(std::string_view usage);
int AnswerVersion(std::string_view program);

class Arguments {
 public:
  // program names the program in its messages; rules are the options beyond those all share.
  Arguments(std::string_view program, std::vector<OptionRule> rules);

  // What a tool does first: reads args, answers --help or --version with usage, finds the data
  // directory, and reports a wrong argument. The exit status when the program is to end now;
  // nullopt when it goes on.
  std::optional<int> Start(const std::vector<std::string>& args, std::string_view usage);

  // False with a message naming the wrong argument.
  bool Read(const std::vector<std::string>& args, std::string& error);

  bool Given(std::string_view option) const;
  // The last value given to option, or fallback.
  std::string Value(std::string_view option, std::string_view fallback = {}) const;
  // Every value given to option, in order.
  std::vector<std::string> Values(std::string_view option) const;
  const std::vector<std::string>& Operands() const { return operands_; }
  // False with a message when the operands are not one for each of names: "missing FILE",
  // "unexpected argument X".
  bool CheckOperands(const std::vector<std::string_view>& names, std::string& error) const;

  // The directory --data-dir names, the desktop's (--xdg-data), or the current one. False with a
  // message when both are given or the desktop's cannot be found.
  bool FindDataDirectory(std::string& error);
  // What FindDataDirectory found.
  const std::string& DataDirectory() const { return dataDirectory_; }
  // For a program that writes there: makes the desktop's data directory when --xdg-data names
  // it and it is missing, as a first start from the desktop needs. False with the reason.
  bool MakeDesktopDataDirectory(std::string& error) const;

  int WrongArguments(std::string_view message) const {
    return ReportWrongArguments(program_, message);
  }
  int Failed(std::string_view message) const { return ReportFailure(program_, message); }
  void Note(std::string_view note) const { ReportNote(program_, note); }

 private:
  const OptionRule* Rule(std::string_view name) const;
  // For --help or --version: the usage or "PROGRAM VERSION" on standard output, then the exit
  // status. nullopt when neither was given.
  std::optional<int> AnswerHelpOrVersion(std::string_view usage) const;

  std::string program_;
  std::vector<OptionRule> rules_;
  std::vector<std::pair<std::string, std::string>> given_;  // (option, value) in order
  std::vector<std::string> operands_;
  std::string dataDirectory_ = ".";
};

}  // namespace platform
