/*
 * Runs velmaro-import: checks the arguments, prepares and locks the data directory, reads the
 * whole input, then imports either vCard contacts into HBPHONE.dat or iCalendar items into the day
 * pages. Both paths collect notes as they go and print them before the summary line or the
 * failure. Items whose UID the sync already knows are never added as new; they replace their item
 * or, for cards the book holds as they are, only count as unchanged. Nothing is written before the
 * input has been read and parsed whole.
 */
#include "tools/import_command.h"

#include <iostream>
#include <iterator>
#include <set>

#include "exchange/card_merge.h"
#include "exchange/ics_import.h"
#include "exchange/record_files.h"
#include "exchange/record_items.h"
#include "exchange/tool_setup.h"
#include "exchange/vcard_import.h"
#include "platform/files/data_lock.h"
#include "platform/files/files.h"
#include "platform/runtime/arguments.h"
#include "sync/known_items.h"
#include "sync/new_items.h"

namespace exchange {

namespace {

// Handed to Arguments::Start, which shows it for --help.
constexpr const char* kUsage =
    "Usage: velmaro-import [--data-dir DIR | --xdg-data] FORMAT FILE\n"
    "\n"
    "Brings contacts and dates from other programs into a Velmaro data directory.\n"
    "\n"
    "Formats:\n"
    "  vcf  each contact of a vCard file (versions 2.1, 3.0, 4.0) becomes a phone card,\n"
    "       in the first free card or behind the last; lines longer than the card\n"
    "       screen takes are cut, and the tool says which\n"
    "  ics  the events of an iCalendar file become lines of their days' appointment\n"
    "       pages (behind the lines a page has), planner hours when they start on the\n"
    "       hour, reminders when they are yearly all-day events; to-dos become to-do\n"
    "       items. What is there already is not added again\n"
    "\n"
    "FILE - reads standard input. Characters code page 437 lacks are stored as \"?\"\n"
    "and named. Nothing is written when FILE cannot be read as a whole, and nothing\n"
    "while Velmaro has the data directory open.\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR  the data directory (default: the current directory)\n"
    "  --xdg-data      the desktop's data directory, ~/.local/share/velmaro, made\n"
    "                  when missing\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "Exit status: 0 imported, 1 refused or failed, 2 wrong arguments, 75 the data\n"
    "directory is in use by another Velmaro program (try again later).\n";

constexpr const char* kProgram = "velmaro-import";
constexpr int kFailed = platform::kExitFailed;
// Far beyond any address book or calendar a person keeps.
constexpr size_t kMaxInputBytes = size_t{256} << 20;

// Standard input is read to its end with no limit. A file is read up to one byte past
// kMaxInputBytes, so a file of exactly 256 MiB passes and one byte more is refused rather than cut
// short.
bool ReadInput(const std::string& path, std::string& text, std::string& error) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  const auto bytes = platform::ReadFileBytes(path, kMaxInputBytes + 1);
  if (!bytes) {
    error = "cannot read " + platform::LastFileFailure();
    return false;
  }
  if (bytes->size() > kMaxInputBytes) {
    error = path + " is too large";
    return false;
  }
  text.assign(bytes->begin(), bytes->end());
  return true;
}

// Counted(1, "card") gives "1 card"; Counted(0, "card") gives "0 cards".
std::string Counted(int count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

void Tell(const std::vector<std::string>& notes) {
  for (const std::string& note : notes) platform::ReportNote(kProgram, note);
}

// The status ReportFailure returns is the exit code of the run.
int Fail(const std::string& message) { return platform::ReportFailure(kProgram, message); }

// Parses the cards, takes out those with known UIDs, replaces or counts them, then merges the rest
// into the phone book and writes it back only when something was added.
int ImportCards(const std::string& text, const std::string& inputName) {
  std::vector<std::string> notes;
  // The book kind from the settings steers how the vCards are read.
  const BookKind kind = ReadDataSettings(notes).kind;
  std::vector<ImportedCard> cards;
  InputError inputError;
  // A parse error names the file and line; at this point nothing has been written.
  if (!ReadVCards(text, kind, cards, notes, inputError)) {
    std::cerr << inputName << ":" << inputError.line << ": " << inputError.message
              << "\nvelmaro-import: nothing imported\n";
    return kFailed;
  }
  std::string error;
  std::vector<store::PhoneCard> records;
  if (!ReadRecords("HBPHONE.dat", records, notes, error)) return Fail(error);
  // A contact the sync or an export named replaces its card, unless the book holds it as it is.
  const std::set<std::string> known = syncing::KnownUids(true);
  std::vector<std::pair<std::string, ItemText>> updates;
  int unchanged = 0;
  // Removes every card whose UID is known, so AddCards below only sees new contacts; each removed
  // one is either unchanged or queued as an update.
  std::erase_if(cards, [&](const ImportedCard& card) {
    if (!known.contains(card.uid)) return false;
    if (HoldsCard(records, card.card)) {
      ++unchanged;
    } else {
      updates.emplace_back(card.uid, CardItem(card.card));
    }
    return true;
  });
  // The number of replaced items, or negative on failure with error set.
  const int updated = syncing::ReplaceKnownItems(updates, notes, error);
  std::vector<std::string> alreadyTold;  // by the first reading of the file
  // Replacing rewrote the phone book on disk, so records are read again before merging; its notes
  // go to a throwaway list because the first read already gave them. With no updates the first
  // reading still holds.
  if (updated < 0 || (updated > 0 && !ReadRecords("HBPHONE.dat", records, alreadyTold, error))) {
    return Fail(error);
  }
  // Returns how many cards went into free cards, were appended, or were present already.
  const MergeCount count = AddCards(records, cards, notes);
  // Notes are told before the write, so they reach the user even when writing fails.
  Tell(notes);
  if (count.filled + count.appended > 0 && !ReplaceRecords("HBPHONE.dat", records, error)) {
    return Fail(error);
  }
  // Cards held unchanged under a known UID count as already in the phone book.
  std::cout << Counted(count.filled + count.appended, "card") << " added (" << count.filled
            << " into free cards, " << count.appended << " appended), " << count.present + unchanged
            << " already in the phone book, " << Counted(updated, "card") << " updated by UID\n";
  return 0;
}

// The same known UIDs steer both the reading of new items and the list of known items to replace.
int ImportDays(const std::string& text, const std::string& inputName) {
  std::vector<std::string> notes;
  const int startHour = ReadDataSettings(notes).plannerStartHour;
  std::vector<ImportedItem> items;
  InputError inputError;
  const std::set<std::string> known = syncing::KnownUids(false);
  if (!ReadCalendarItems(text, known, startHour, items, notes, inputError)) {
    std::cerr << inputName << ":" << inputError.line << ": " << inputError.message
              << "\nvelmaro-import: nothing imported\n";
    return kFailed;
  }
  // An item the sync or an export named is replaced, the way the sync brings in a change.
  std::string error;
  const int updated =
      syncing::ReplaceKnownItems(KnownCalendarItems(text, known, startHour, notes), notes, error);
  syncing::NewItemCount count;
  // AddNewItems runs only when replacing succeeded; either failure leaves its message in error.
  const bool added = updated >= 0 && syncing::AddNewItems(items, count, notes, error);
  // Notes are printed before the failure, so the user sees what was read either way.
  Tell(notes);
  if (!added) {
    return Fail(error);
  }
  std::cout << Counted(count.pageEvents, "event") << " added to appointment pages, "
            << Counted(count.hours, "planner hour") << ", " << Counted(count.reminders, "reminder")
            << ", " << Counted(count.todos, "to-do item") << " added, " << count.present
            << " already there, " << Counted(updated, "item") << " updated by UID\n";
  return 0;
}

}  // namespace

// Checks the two operands, readies and locks the data directory, reads the input, runs one import
// and unlocks.
int RunImport(const std::vector<std::string>& args) {
  platform::Arguments arguments(kProgram, {});
  // A value means the run ended here, as for --help, --version or a bad option, and is the exit
  // code.
  if (const auto ended = arguments.Start(args, kUsage)) return *ended;
  std::string error;
  if (!arguments.CheckOperands({"FORMAT", "FILE"}, error)) {
    return arguments.WrongArguments(error);
  }
  const std::string& format = arguments.Operands()[0];
  if (format != "vcf" && format != "ics") {
    return arguments.WrongArguments("unknown format " + format + " (vcf or ics)");
  }
  const std::string& dataDirectory = arguments.DataDirectory();
  // The desktop directory is made first, so UseDataDirectory can find it when --xdg-data was
  // given.
  if (!arguments.MakeDesktopDataDirectory(error) || !UseDataDirectory(dataDirectory, error)) {
    return Fail(error + "; nothing imported");
  }
  // A nonzero status, such as the directory being in use by another Velmaro program, ends the run
  // with that code.
  if (const int status = platform::LockDataDirectoryFor(kProgram, dataDirectory)) return status;
  std::string text;
  const std::string& input = arguments.Operands()[1];
  if (!ReadInput(input, text, error)) return Fail(error);
  // The name that parse errors show in front of the line number.
  const std::string inputName = input == "-" ? "(standard input)" : input;
  const int result = format == "vcf" ? ImportCards(text, inputName) : ImportDays(text, inputName);
  platform::UnlockDataDirectory();
  return result;
}

}  // namespace exchange
