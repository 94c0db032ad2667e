#pragma once
// A data directory with a calendar and a contacts vdir beside it, and velmaro-sync run on them as
// a user runs it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "support/temp_data_dir.h"

namespace sync_tests {

using testsupport::ChildResult;
using testsupport::TempDataDir;
namespace fs = std::filesystem;

struct FileState {
  std::string bytes;
  fs::file_time_type time;
  bool operator==(const FileState&) const = default;
};

// Every file of directory (not below it) by name.
std::map<std::string, FileState> FilesOf(const fs::path& directory);

class SyncFixture {
 public:
  SyncFixture();
  ~SyncFixture();
  SyncFixture(const SyncFixture&) = delete;
  SyncFixture& operator=(const SyncFixture&) = delete;

  const TempDataDir& Data() const { return data_; }
  fs::path Calendar() const { return root_ / "calendar"; }
  fs::path Contacts() const { return root_ / "contacts"; }
  const fs::path& Root() const { return root_; }

  // velmaro-sync on the data directory and both vdirs, TZ=UTC; extra arguments after them.
  ChildResult Sync(const std::vector<std::string>& extra = {}) const;
  // The same command line, for running it some other way.
  std::vector<std::string> SyncCommand() const;

  // name -> text of the vdir's item files (".ics", ".vcf").
  std::map<std::string, std::string> CalendarFiles() const;
  std::map<std::string, std::string> ContactFiles() const;
  void WriteCalendarFile(const std::string& name, const std::string& text) const;
  void WriteContactFile(const std::string& name, const std::string& text) const;

 private:
  TempDataDir data_;
  fs::path root_;
};

// A run that found nothing to do on either side.
void ExpectQuietRun(const ChildResult& result);

// A calendar file of one component: "BEGIN:VEVENT" with uid, the lines given (CR LF added) and
// "END:VEVENT"; kind "VTODO" for a to-do.
std::string CalendarItem(const std::string& uid, const std::vector<std::string>& lines,
                         const std::string& kind = "VEVENT");
std::string ContactCard(const std::string& uid, const std::vector<std::string>& lines);
// The unfolded value of the first line named name (without parameters), empty when none.
std::string Value(const std::string& text, const std::string& name);

template <typename Record>
void WriteRecords(const TempDataDir& dir, std::string_view name,
                  const std::vector<Record>& records) {
  dir.WriteFile(name, std::span(reinterpret_cast<const uint8_t*>(records.data()),
                                records.size() * sizeof(Record)));
}

// The fields of the used cards, the appointment pages (title and body rows) and the planner
// rows of a data directory as text, sorted: what the user sees, wherever it is stored.
std::vector<std::string> SeenInRecords(const TempDataDir& dir);

}  // namespace sync_tests
