/*
 * Makes sure each data file exists by walking the kDataFiles table in order. Page, day-plan and
 * phone files share the store's global record files and current-record buffers, so only one file
 * is open at a time. A record file's existence is judged by opening it, closing it and taking the
 * I/O error. The settings file has its own existence test and, when missing, is created from the
 * default settings.
 */
#include "shell/data_files.h"

#include "platform/display/console.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "store/io_error.h"
#include "store/record_file.h"

namespace shell {

namespace {
enum class Family { kPage, kDayPlan, kPhone, kSettings };

struct NewFile {
  const char* name;
  Family family;
  int records;
  const char* message;  // written at column 30, row 10 before the file is made
};

// Files are checked and made in this order; a message is written only before the entries that
// carry one.
constexpr NewFile kDataFiles[] = {
    {"Hnote.dat", Family::kPage, 1, nullptr},
    {"HFACTS.DAT", Family::kPage, 16, " CREATING DATABASES "},
    {kSettingsFileName, Family::kSettings, 0, nullptr},
    {"HBPHONE.dat", Family::kPhone, 1, " CREATING DATABASE "},
    {"HJOURNAL.DAT", Family::kPage, 1, nullptr},
    {"HINFO.DAT", Family::kPage, 1, nullptr},
    {"HPHNOTE.DAT", Family::kPage, 1, " CREATING DATABASE "},
    {"HAPPOINT.dat", Family::kPage, 2, nullptr},
    {"HREMIND.DAT", Family::kPage, 16, " CREATING DATABASES "},
    {"HDAILY.dat", Family::kDayPlan, 2, nullptr},
    {"HTODO.DAT", Family::kPage, 16, " CREATING DATABASES "},
};

void WriteMessage(const NewFile& entry) {
  if (!entry.message) return;
  platform::ConsoleGotoXY(30, 10);
  platform::ConsoleWrite(entry.message);
}

// The existence test of the record files: open, close, and see whether the close complained.
template <typename Record>
bool Exists(store::RecordFile<Record>& file, const char* name) {
  file.OpenFile(name);
  file.CloseFile();
  // Any error that opening or closing left behind makes the file count as missing.
  return store::TakeIoError() == 0;
}

// A missing file is made with the records of its kind; one that an interrupted first run or a
// full disk left short is completed with them.
template <typename Record>
void MakeWhole(store::RecordFile<Record>& file, Record& buffer, const NewFile& entry,
               const Record& empty) {
  // An existing file is handed to CompleteFile with its expected record count and the empty
  // record.
  if (Exists(file, entry.name)) return file.CompleteFile(entry.name, entry.records, empty);
  WriteMessage(entry);
  // The shared buffer is set to the empty record before CreateFile, which is given only the name
  // and the count.
  buffer = empty;
  file.CreateFile(entry.name, entry.records);
}

store::DayPlanRecord FreeDayPlan() {
  store::DayPlanRecord plan{};
  // Free day plans carry the key "XXX" instead of a date.
  plan.dateKey.Assign("XXX");
  return plan;
}

void MakeSettingsFile(const NewFile& entry) {
  if (SettingsFileExists()) return;
  WriteMessage(entry);
  ConfigSettings = DefaultSettings();
  // livePattern is kept equal to the stored background pattern, which the F5 and F6 keys step
  // later.
  livePattern = static_cast<uint8_t>(ConfigSettings.backgroundPattern);
  CreateSettingsFile();
}

void MakeWhole(const NewFile& entry) {
  // Each family pairs its store file with its shared buffer and its empty record.
  switch (entry.family) {
    case Family::kPage:
      return MakeWhole(store::PageFile, store::CurrentPage, entry, store::PageRecord{});
    case Family::kDayPlan:
      return MakeWhole(store::DayPlanFile, store::CurrentDayPlan, entry, FreeDayPlan());
    case Family::kPhone:
      return MakeWhole(store::PhoneFile, store::CurrentCard, entry, store::PhoneCard{});
    case Family::kSettings:
      return MakeSettingsFile(entry);
  }
}
}  // namespace

std::vector<std::string_view> DataFileNames() {
  std::vector<std::string_view> names;
  for (const NewFile& entry : kDataFiles) names.emplace_back(entry.name);
  return names;
}

void CreateMissingDataFiles() {
  for (const NewFile& entry : kDataFiles) MakeWhole(entry);
}

}  // namespace shell
