/*
 * RunExport checks the arguments, sets the data directory and hands the one format word to an
 * Export, which reads the data files that format needs and writes the result to standard output or
 * to --output. Export keeps state across its calls: read_ lists every data file name tried, notes_
 * gathers warnings, found_ tells whether any tried file exists and kind_ holds the book kind from
 * the settings. Reading must come before FoundData and Write, because read_ feeds both the "holds
 * none of" message and the list of files Write refuses to overwrite.
 */
#include "exchange/export_command.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <span>

#include "exchange/command_line.h"
#include "exchange/csv_export.h"
#include "exchange/item_calendar.h"
#include "exchange/letter_case.h"
#include "exchange/record_files.h"
#include "exchange/text_export.h"
#include "exchange/tool_setup.h"
#include "exchange/vcard_export.h"
#include "platform/atomic_file.h"
#include "platform/files.h"
#include "shell/settings.h"
#include "sync/identities.h"
#include "sync/state_db.h"

namespace exchange {

namespace {

constexpr const char* kUsage =
    "Usage: velmaro-export FORMAT [--data-dir DIR] [--output PATH]\n"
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
    "  --output PATH   ics, vcf, csv: the file to write (default: standard output);\n"
    "                  text: the directory to write into (default: the current directory)\n"
    "  --help          show this text\n"
    "\n"
    "Exit status: 0 written, 1 failed, 2 wrong arguments.\n";

// These match the exit statuses promised in kUsage; success returns a plain 0.
constexpr int kFailed = 1;
constexpr int kWrongArguments = 2;

// Whether path names one of the data files, in any letter case.
bool IsDataFile(const std::filesystem::path& path, const std::vector<std::string>& names) {
  // With an error_code, equivalent reports false instead of throwing when a path is missing, so a
  // new output file is never mistaken for a data file.
  std::error_code code;
  // A bare file name such as "out.ics" is taken relative to the current directory.
  const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
  if (!std::filesystem::equivalent(directory, platform::DataDirectory(), code)) return false;
  return std::any_of(names.begin(), names.end(), [&path](const std::string& name) {
    return EqualsNoCase(path.filename().string(), name);
  });
}

class Export {
 public:
  explicit Export(const CommandLine& line) : line_(line) {}

  // An unknown format returns 2 before any data file is read.
  int Run(const std::string& format) {
    if (format == "ics") return Calendar();
    if (format == "vcf" || format == "csv") return PhoneBook(format);
    if (format == "text") return Books();
    std::cerr << "velmaro-export: unknown format " << format << " (ics, vcf, csv or text)\n";
    return kWrongArguments;
  }

 private:
  // The name goes into read_ before reading, so both the error message and the overwrite guard
  // cover it even when reading fails; found_ stays true once any tried file exists.
  template <typename Record>
  bool Read(const std::string& name, std::vector<Record>& records) {
    read_.push_back(name);
    std::error_code code;
    found_ = found_ || std::filesystem::exists(platform::DataPath(name), code);
    std::string error;
    if (ReadRecords(name, records, error)) return true;
    std::cerr << "velmaro-export: " << error << "\n";
    return false;
  }

  // This fails only when none of the files tried so far exists, so one present file out of four is
  // enough.
  bool FoundData() {
    if (!found_) {
      std::cerr << "velmaro-export: " << platform::DataDirectory() << " holds none of " << Names()
                << "\n";
    }
    return found_;
  }

  std::string Names() const {
    std::string names;
    // For example, {"Hnote.dat", "HJOURNAL.DAT"} becomes "Hnote.dat, HJOURNAL.DAT".
    for (const std::string& name : read_) names += (names.empty() ? "" : ", ") + name;
    return names;
  }

  // Notes go to standard error so they never mix into exported text on standard output.
  void TellNotes() {
    for (const std::string& note : notes_) std::cerr << "velmaro-export: " << note << "\n";
  }

  bool Write(const std::filesystem::path& path, const std::string& text) {
    // The guard covers each file read, the settings file and the state file with its "-wal" and
    // "-shm" companions, compared without regard to letter case.
    std::vector<std::string> guarded = read_;
    guarded.push_back(shell::kSettingsFileName);
    for (const char* suffix : {"", "-wal", "-shm"}) {
      guarded.push_back(std::string(syncing::kStateFileName) + suffix);
    }
    if (IsDataFile(path, guarded)) {
      std::cerr << "velmaro-export: " << path.string() << " is a data file; not overwritten\n";
      return false;
    }
    // A nonzero result is reported as the error number and gives exit status 1.
    const int code = platform::WriteFileAtomically(
        path.string(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (code != 0) {
      std::cerr << "velmaro-export: cannot write " << path.string() << " (error " << code << ")\n";
    }
    return code == 0;
  }

  // Notes are printed first; without --output the text goes to standard output, and a stream that
  // failed after the flush gives status 1.
  int Output(const std::string& text) {
    TellNotes();
    const auto output = line_.options.find("--output");
    if (output == line_.options.end()) {
      std::cout << text << std::flush;
      return std::cout ? 0 : kFailed;
    }
    return Write(output->second, text) ? 0 : kFailed;
  }

  // Every item of the calendar or the phone book, named as the sync names it.
  bool ReadNamed(bool contacts, std::vector<StampedItem>& items) {
    syncing::LocalData data;
    const std::vector<std::string> names =
        contacts
            ? std::vector<std::string>{"HBPHONE.dat"}
            : std::vector<std::string>{"HAPPOINT.dat", "HDAILY.dat", "HREMIND.DAT", "HTODO.DAT"};
    // The names are recorded up front because ReadLocalData reads the files itself and never
    // passes through Read.
    for (const std::string& name : names) {
      read_.push_back(name);
      std::error_code code;
      found_ = found_ || std::filesystem::exists(platform::DataPath(name), code);
    }
    std::string error;
    // A read error is reported before the presence check, so a broken file is named rather than
    // called absent.
    if (!syncing::ReadLocalData(data, notes_, error)) {
      std::cerr << "velmaro-export: " << error << "\n";
      return false;
    }
    if (!FoundData()) return false;
    // kind_ is set only here, so the vcf path has it and the csv path reads the kind on its own.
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
    // The short circuit means FoundData runs only after the phone book was read without error.
    if (!Read("HBPHONE.dat", cards) || !FoundData()) return kFailed;
    return Output(CsvText(cards, ReadDataSettings(notes_).kind));
  }

  // All three books are read before any text file is written, so a read error leaves nothing
  // written.
  int Books() {
    struct Book {
      const char* dataFile;
      const char* textFile;
      std::vector<store::PageRecord> pages;
    };
    std::vector<Book> books = {
        {"Hnote.dat", "note.txt", {}},
        {"HJOURNAL.DAT", "journal.txt", {}},
        {"HINFO.DAT", "infobase.txt", {}},
    };
    for (Book& book : books) {
      if (!Read(book.dataFile, book.pages)) return kFailed;
    }
    if (!FoundData()) return kFailed;
    const auto output = line_.options.find("--output");
    const std::filesystem::path directory = output == line_.options.end() ? "." : output->second;
    std::error_code code;
    // The output directory must already exist; it is never created.
    if (!std::filesystem::is_directory(directory, code)) {
      std::cerr << "velmaro-export: " << directory.string() << " is no directory\n";
      return kFailed;
    }
    for (const Book& book : books) {
      // Writing stops at the first failure, and the files written before it stay.
      if (!Write(directory / book.textFile, BookText(book.pages))) return kFailed;
    }
    return 0;
  }

  // Held by reference, so an Export must not outlive the CommandLine it was given.
  const CommandLine& line_;
  std::vector<std::string> read_;
  std::vector<std::string> notes_;
  bool found_ = false;
  BookKind kind_ = BookKind::kBusiness;
};

}  // namespace

// The order is parse, --help, exactly one format word, data directory, run; wrong arguments return
// 2 and print the usage text.
int RunExport(const std::vector<std::string>& args) {
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(args, {"--data-dir", "--output"}, line, error)) {
    std::cerr << "velmaro-export: " << error << "\n" << kUsage;
    return kWrongArguments;
  }
  if (line.help) {
    std::cout << kUsage;
    return 0;
  }
  if (line.plain.size() != 1) {
    std::cerr << kUsage;
    return kWrongArguments;
  }
  const auto directory = line.options.find("--data-dir");
  // Without --data-dir the current directory is used.
  if (!UseDataDirectory(directory == line.options.end() ? "." : directory->second, error)) {
    std::cerr << "velmaro-export: " << error << "\n";
    return kFailed;
  }
  return Export(line).Run(line.plain[0]);
}

}  // namespace exchange
