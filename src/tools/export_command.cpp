/*
 * Command-line exporter: RunExport parses the arguments, selects the data directory and passes the
 * single FORMAT operand to Export::Run. Run checks the format and options and refuses any output
 * path that is a data file. It then reads the needed record files, renders them as iCalendar,
 * vCard, CSV or text, and writes the result atomically to a file or to standard output. While
 * reading, Export collects the file names it tried, whether any of them existed, and notes, which
 * are printed before the output.
 */
#include "tools/export_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>

#include "exchange/csv_export.h"
#include "exchange/item_calendar.h"
#include "exchange/record_files.h"
#include "exchange/text_export.h"
#include "exchange/tool_setup.h"
#include "exchange/vcard_export.h"
#include "platform/files/atomic_file.h"
#include "platform/files/files.h"
#include "platform/runtime/arguments.h"
#include "sync/identities.h"
#include "tools/output_guard.h"

namespace exchange {

namespace {

constexpr const char* kUsage =
    "Usage: velmaro-export [--data-dir DIR | --xdg-data] [--output PATH] [--bom] FORMAT\n"
    "\n"
    "Writes the data of a Velmaro data directory in a form other programs read.\n"
    "The data files are only read, never changed.\n"
    "\n"
    "Formats:\n"
    "  ics   appointment pages, planner hours, reminders and to-do items as an\n"
    "        iCalendar file (RFC 5545)\n"
    "  vcf   the phone book as vCard 4.0 (RFC 6350)\n"
    "  csv   the phone book as CSV (RFC 4180), headed by the card labels\n"
    "  text  the note, the journal and the infobase as UTF-8 text files\n"
    "        note.txt, journal.txt and infobase.txt\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR  the data directory (default: the current directory)\n"
    "  --xdg-data      the desktop's data directory, ~/.local/share/velmaro\n"
    "  --output PATH   ics, vcf, csv: the file to write (default, and -: standard\n"
    "                  output); text: the directory to write into (default: the\n"
    "                  current directory). No file of the data directory is ever\n"
    "                  written over\n"
    "  --bom           csv: begin with a byte order mark, which some spreadsheet\n"
    "                  programs need to read the text as UTF-8\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "Exit status: 0 written, 1 failed, 2 wrong arguments or an output that names\n"
    "a file of the data directory.\n";

// These two codes correspond to the exit statuses 1 and 2 listed in kUsage.
constexpr int kFailed = platform::kExitFailed;
constexpr int kWrongArguments = platform::kExitWrongArguments;

// Pairs a data file with the text file it becomes; Books relies on the order of kBooks matching
// the index into its pages vector.
struct Book {
  const char* dataFile;
  const char* textFile;
};
constexpr Book kBooks[] = {
    {"Hnote.dat", "note.txt"},
    {"HJOURNAL.DAT", "journal.txt"},
    {"HINFO.DAT", "infobase.txt"},
};

class Export {
 public:
  explicit Export(const platform::Arguments& arguments) : arguments_(arguments) {}

  // Every check here runs before any file is read, so a bad request fails with wrong-arguments
  // status; vcf and csv both go to PhoneBook.
  int Run(const std::string& format) {
    if (format != "ics" && format != "vcf" && format != "csv" && format != "text") {
      return arguments_.WrongArguments("unknown format " + format + " (ics, vcf, csv or text)");
    }
    if (arguments_.Given("--bom") && format != "csv") {
      return arguments_.WrongArguments("--bom is for csv only");
    }
    if (!OutputAllowed(format)) return kWrongArguments;
    if (format == "ics") return Calendar();
    if (format == "text") return Books();
    return PhoneBook(format);
  }

 private:
  template <typename Record>
  bool Read(const std::string& name, std::vector<Record>& records) {
    // The name goes to read_ whatever the outcome, so a later FoundData message lists every file
    // that was tried.
    read_.push_back(name);
    std::error_code code;
    // The OR makes one existing file among all those read enough; the error_code overload avoids
    // throwing on a path it cannot check.
    found_ = found_ || std::filesystem::exists(platform::DataPath(name), code);
    std::string error;
    if (ReadRecords(name, records, notes_, error)) return true;
    arguments_.Failed(error);
    return false;
  }

  // The --output given, or nothing for standard output.
  std::optional<std::string> OutputPath() const {
    const std::string output = arguments_.Value("--output", "-");
    // "-" is both the default and an explicit request for standard output.
    if (output == "-") return std::nullopt;
    return output;
  }

  std::filesystem::path TextDirectory() const { return arguments_.Value("--output", "."); }

  // Refuses, before anything is read or written, an output that would replace the data.
  bool OutputAllowed(const std::string& format) const {
    std::vector<std::filesystem::path> targets;
    if (format != "text") {
      if (const auto path = OutputPath()) targets.emplace_back(*path);
    } else if (TextDirectory() == "-") {
      arguments_.WrongArguments("text writes three files; --output names their directory");
      return false;
    } else {
      // For text, the three files note.txt, journal.txt and infobase.txt inside the directory are
      // checked, not the directory itself.
      for (const Book& book : kBooks) targets.push_back(TextDirectory() / book.textFile);
    }
    for (const std::filesystem::path& target : targets) {
      // An empty result means the target is not a file of the data directory.
      const std::string clash = DataDirectoryFileAt(target);
      if (clash.empty()) continue;
      arguments_.WrongArguments(target.string() + " is " + clash + "; it is never written over");
      return false;
    }
    return true;
  }

  bool FoundData() {
    if (!found_) {
      // Fails only when not one of the files tried exists, so a data directory with some of the
      // files still exports.
      arguments_.Failed(platform::DataDirectory() + " holds none of " + Names());
    }
    return found_;
  }

  std::string Names() const {
    std::string names;
    // For read_ {"A", "B"} this gives "A, B".
    for (const std::string& name : read_) names += (names.empty() ? "" : ", ") + name;
    return names;
  }

  void TellNotes() {
    for (const std::string& note : notes_) arguments_.Note(note);
  }

  bool Write(const std::filesystem::path& path, const std::string& text) {
    const int code = platform::WriteFileAtomically(
        path.string(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (code != 0) arguments_.Failed("cannot write " + platform::LastFileFailure());
    return code == 0;
  }

  int Output(const std::string& text) {
    // The notes are printed first, so they come before any text on standard output.
    TellNotes();
    if (const auto path = OutputPath()) return Write(*path, text) ? 0 : kFailed;
    std::cout << text << std::flush;
    // The stream state is checked after the flush, so a failed write to a closed pipe or a full
    // disk still ends with kFailed.
    if (!std::cout)
      return arguments_.Failed(std::string("cannot write standard output: ") +
                               std::strerror(errno));
    return 0;
  }

  // Every item of the calendar or the phone book, named as the sync names it.
  bool ReadNamed(bool contacts, std::vector<StampedItem>& items) {
    // The calendar combines four record files, while the phone book has one; all of them are
    // recorded for found_ before the read.
    const std::vector<std::string> names =
        contacts
            ? std::vector<std::string>{"HBPHONE.dat"}
            : std::vector<std::string>{"HAPPOINT.dat", "HDAILY.dat", "HREMIND.DAT", "HTODO.DAT"};
    for (const std::string& name : names) {
      read_.push_back(name);
      std::error_code code;
      found_ = found_ || std::filesystem::exists(platform::DataPath(name), code);
    }
    syncing::LocalData data;
    std::string error;
    if (!syncing::ReadLocalData(data, notes_, error)) {
      arguments_.Failed(error);
      return false;
    }
    // FoundData comes after ReadLocalData, so a read error is reported first.
    if (!FoundData()) return false;
    // kind_ is kept for VCardText, which needs it after this method returns.
    kind_ = data.settings.kind;
    items = syncing::NamedItems(data, contacts, notes_);
    return true;
  }

  int Calendar() {
    std::vector<StampedItem> items;
    if (!ReadNamed(false, items)) return kFailed;
    return Output(CalendarText(items));
  }

  int PhoneBook(const std::string& format) {
    if (format == "vcf") {
      std::vector<StampedItem> cards;
      if (!ReadNamed(true, cards)) return kFailed;
      return Output(VCardText(cards, kind_));
    }
    std::vector<store::PhoneCard> cards;
    // The short-circuit makes a read error fail before the no-data check.
    if (!Read("HBPHONE.dat", cards) || !FoundData()) return kFailed;
    // The CSV path takes its book kind from ReadDataSettings instead of kind_, which only
    // ReadNamed sets.
    return Output(CsvText(cards, ReadDataSettings(notes_).kind, arguments_.Given("--bom")));
  }

  int Books() {
    // All three books are read before any is written, so a read failure leaves no text file
    // behind.
    std::vector<std::vector<store::PageRecord>> pages(std::size(kBooks));
    for (size_t n = 0; n < pages.size(); ++n) {
      if (!Read(kBooks[n].dataFile, pages[n])) return kFailed;
    }
    if (!FoundData()) return kFailed;
    TellNotes();
    const std::filesystem::path directory = TextDirectory();
    std::error_code code;
    // The output directory must already exist; it is not created.
    if (!std::filesystem::is_directory(directory, code)) {
      return arguments_.Failed(directory.string() + " is no directory");
    }
    for (size_t n = 0; n < pages.size(); ++n) {
      // Each file is replaced atomically, but a failure on the second or third file leaves the
      // earlier ones written.
      if (!Write(directory / kBooks[n].textFile, BookText(pages[n]))) return kFailed;
    }
    return 0;
  }

  // This is a reference, so the Arguments passed in must outlive the Export, as they do in
  // RunExport.
  const platform::Arguments& arguments_;
  std::vector<std::string> read_;
  std::vector<std::string> notes_;
  bool found_ = false;
  BookKind kind_ = BookKind::kBusiness;
};

}  // namespace

// Start returns an exit code when the run should end there, for example after --help or on a bad
// option.
int RunExport(const std::vector<std::string>& args) {
  platform::Arguments arguments("velmaro-export", {{"--output", true}, {"--bom", false}});
  if (const auto ended = arguments.Start(args, kUsage)) return *ended;
  std::string error;
  // CheckOperands ensures exactly one operand, which makes Operands()[0] below valid.
  if (!arguments.CheckOperands({"FORMAT"}, error)) return arguments.WrongArguments(error);
  // The data directory is selected before Export runs, so that DataPath and DataDirectory resolve
  // against it.
  if (!UseDataDirectory(arguments.DataDirectory(), error)) return arguments.Failed(error);
  return Export(arguments).Run(arguments.Operands()[0]);
}

}  // namespace exchange
