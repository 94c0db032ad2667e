#pragma once
// The record files a sync reads and writes, held whole in memory for one run.
#include <string>
#include <utility>
#include <vector>

#include "exchange/tool_setup.h"
#include "store/records.h"

namespace syncing {

struct LocalData {
  std::vector<store::PhoneCard> cards;
  std::vector<store::PageRecord> appointments;
  std::vector<store::DayPlanRecord> plans;
  std::vector<store::PageRecord> reminders;
  std::vector<store::PageRecord> todos;
  exchange::DataSettings settings;
  // Each file's name and the hash of its records as read; empty for a file that was missing.
  std::vector<std::pair<std::string, std::string>> readHashes;
};

struct ChangedFiles {
  bool cards = false;
  bool appointments = false;
  bool plans = false;
  bool reminders = false;
  bool todos = false;
  bool Any() const { return cards || appointments || plans || reminders || todos; }
};

// The files of the data directory; a missing file reads as one the program has just made.
// False with a message when a file cannot be read.
bool ReadLocalData(LocalData& data, std::vector<std::string>& notes, std::string& error);
// Writes the files marked, each replaced in one step.
bool WriteLocalData(const LocalData& data, const ChangedFiles& changed, std::string& error);

struct RecordFileBytes {
  std::string name;
  std::string bytes;
  std::string readHash;  // as ReadLocalData found the file
};
// What the files marked are to hold.
std::vector<RecordFileBytes> ChangedRecordFiles(const LocalData& data, const ChangedFiles& changed);

}  // namespace syncing
