#include "tools/import_command.h"

#include <iostream>
#include <iterator>
#include <set>

#include "exchange/card_merge.h"
#include "exchange/command_line.h"
#include "exchange/ics_import.h"
#include "exchange/record_files.h"
#include "exchange/record_items.h"
#include "exchange/tool_setup.h"
#include "exchange/vcard_import.h"
#include "platform/files/data_lock.h"
#include "platform/files/files.h"
#include "sync/known_items.h"
#include "sync/new_items.h"

namespace exchange {

namespace {

constexpr const char* kUsage =
    "Usage: velmaro-import FORMAT FILE [--data-dir DIR]\n"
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
    "  --help          show this text\n"
    "\n"
    "Exit status: 0 imported, 1 refused or failed, 2 wrong arguments, 75 the data\n"
    "directory is in use by another Velmaro program (try again later).\n";

constexpr int kFailed = 1;
constexpr int kWrongArguments = 2;
// Far beyond any address book or calendar a person keeps.
constexpr size_t kMaxInputBytes = size_t{256} << 20;

bool ReadInput(const std::string& path, std::string& text, std::string& error) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  int code = 0;
  const auto bytes = platform::ReadFileBytes(path, kMaxInputBytes + 1, &code);
  if (!bytes) {
    error = "cannot read " + path + (code == platform::kFileNotFound ? ": missing" : "");
    return false;
  }
  if (bytes->size() > kMaxInputBytes) {
    error = path + " is too large";
    return false;
  }
  text.assign(bytes->begin(), bytes->end());
  return true;
}

std::string Counted(int count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

void Tell(const std::vector<std::string>& notes) {
  for (const std::string& note : notes) std::cerr << "velmaro-import: " << note << "\n";
}

int ImportCards(const std::string& text, const std::string& inputName) {
  std::vector<std::string> notes;
  const BookKind kind = ReadDataSettings(notes).kind;
  std::vector<ImportedCard> cards;
  InputError inputError;
  if (!ReadVCards(text, kind, cards, notes, inputError)) {
    std::cerr << inputName << ":" << inputError.line << ": " << inputError.message
              << "\nvelmaro-import: nothing imported\n";
    return kFailed;
  }
  std::string error;
  std::vector<store::PhoneCard> records;
  if (!ReadRecords("HBPHONE.dat", records, notes, error)) {
    std::cerr << "velmaro-import: " << error << "\n";
    return kFailed;
  }
  // A contact the sync or an export named replaces its card, unless the book holds it as it is.
  const std::set<std::string> known = syncing::KnownUids(true);
  std::vector<std::pair<std::string, ItemText>> updates;
  int unchanged = 0;
  std::erase_if(cards, [&](const ImportedCard& card) {
    if (!known.contains(card.uid)) return false;
    if (HoldsCard(records, card.card)) {
      ++unchanged;
    } else {
      updates.emplace_back(card.uid, CardItem(card.card));
    }
    return true;
  });
  const int updated = syncing::ReplaceKnownItems(updates, notes, error);
  std::vector<std::string> alreadyTold;  // by the first reading of the file
  if (updated < 0 || (updated > 0 && !ReadRecords("HBPHONE.dat", records, alreadyTold, error))) {
    std::cerr << "velmaro-import: " << error << "\n";
    return kFailed;
  }
  const MergeCount count = AddCards(records, cards, notes);
  Tell(notes);
  if (count.filled + count.appended > 0 && !ReplaceRecords("HBPHONE.dat", records, error)) {
    std::cerr << "velmaro-import: " << error << "\n";
    return kFailed;
  }
  std::cout << Counted(count.filled + count.appended, "card") << " added (" << count.filled
            << " into free cards, " << count.appended << " appended), " << count.present + unchanged
            << " already in the phone book, " << Counted(updated, "card") << " updated by UID\n";
  return 0;
}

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
  const bool added = updated >= 0 && syncing::AddNewItems(items, count, notes, error);
  Tell(notes);
  if (!added) {
    std::cerr << "velmaro-import: " << error << "\n";
    return kFailed;
  }
  std::cout << Counted(count.pageEvents, "event") << " added to appointment pages, "
            << Counted(count.hours, "planner hour") << ", " << Counted(count.reminders, "reminder")
            << ", " << Counted(count.todos, "to-do item") << " added, " << count.present
            << " already there, " << Counted(updated, "item") << " updated by UID\n";
  return 0;
}

}  // namespace

int RunImport(const std::vector<std::string>& args) {
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(args, {"--data-dir"}, line, error)) {
    std::cerr << "velmaro-import: " << error << "\n" << kUsage;
    return kWrongArguments;
  }
  if (line.help) {
    std::cout << kUsage;
    return 0;
  }
  if (line.plain.size() != 2 || (line.plain[0] != "vcf" && line.plain[0] != "ics")) {
    std::cerr << kUsage;
    return kWrongArguments;
  }
  const auto directory = line.options.find("--data-dir");
  const std::string dataDirectory = directory == line.options.end() ? "." : directory->second;
  if (!UseDataDirectory(dataDirectory, error)) {
    std::cerr << "velmaro-import: " << error << "; nothing imported\n";
    return kFailed;
  }
  if (const int status = platform::LockDataDirectoryFor("velmaro-import", dataDirectory)) {
    return status;
  }
  std::string text;
  const std::string& input = line.plain[1];
  if (!ReadInput(input, text, error)) {
    std::cerr << "velmaro-import: " << error << "\n";
    return kFailed;
  }
  const std::string inputName = input == "-" ? "(standard input)" : input;
  const int result =
      line.plain[0] == "vcf" ? ImportCards(text, inputName) : ImportDays(text, inputName);
  platform::UnlockDataDirectory();
  return result;
}

}  // namespace exchange
