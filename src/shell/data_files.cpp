#include "shell/data_files.h"

#include "platform/console.h"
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

// The existence test of the record files: open, close, and see whether the close complained.
template <typename File>
bool Exists(File& file, const char* name) {
  file.OpenFile(name);
  file.CloseFile();
  return store::TakeIoError() == 0;
}

template <typename File>
void Create(File& file, const char* name, int records) {
  file.CreateFile(name);
  for (int i = 0; i < records; ++i) file.AppendRecord();
  file.CloseFile();
}

void CreateIfMissing(const NewFile& entry) {
  switch (entry.family) {
    case Family::kPage:
      if (Exists(store::PageFile, entry.name)) return;
      break;
    case Family::kDayPlan:
      if (Exists(store::DayPlanFile, entry.name)) return;
      break;
    case Family::kPhone:
      if (Exists(store::PhoneFile, entry.name)) return;
      break;
    case Family::kSettings:
      if (SettingsFileExists()) return;
      break;
  }
  if (entry.message) {
    platform::ConsoleGotoXY(30, 10);
    platform::ConsoleWrite(entry.message);
  }
  switch (entry.family) {
    case Family::kPage:
      store::CurrentPage = {};
      Create(store::PageFile, entry.name, entry.records);
      break;
    case Family::kDayPlan:
      store::CurrentDayPlan = {};
      store::CurrentDayPlan.dateKey.Assign("XXX");
      Create(store::DayPlanFile, entry.name, entry.records);
      break;
    case Family::kPhone:
      store::CurrentCard = {};
      Create(store::PhoneFile, entry.name, entry.records);
      break;
    case Family::kSettings:
      ConfigSettings = DefaultSettings();
      livePattern = static_cast<uint8_t>(ConfigSettings.backgroundPattern);
      WriteSettings();
      break;
  }
}
}  // namespace

std::vector<std::string_view> DataFileNames() {
  std::vector<std::string_view> names;
  for (const NewFile& entry : kDataFiles) names.emplace_back(entry.name);
  return names;
}

void CreateMissingDataFiles() {
  for (const NewFile& entry : kDataFiles) CreateIfMissing(entry);
}

}  // namespace shell
