#pragma once
// Data directories made by scripted sessions, and the export and import tools run on them.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"
#include "support/child_run.h"
#include "support/temp_data_dir.h"

namespace exchange_tests {

using testsupport::ChildResult;
using testsupport::TempDataDir;

// velmaro-export with --data-dir set to dir and the arguments given; TZ is UTC.
ChildResult RunExport(const TempDataDir& dir, const std::vector<std::string>& args);
// velmaro-import of input (written to a file outside dir, named "input.FORMAT") into dir.
ChildResult RunImport(const TempDataDir& dir, const std::string& format, const std::string& input);

// "hpim.cfg" with the default settings but these two.
void WriteSettings(const TempDataDir& dir, int phoneBookKind, int plannerStartHour);

// From the phone book screen: add a card with these lines typed in order (nine card lines,
// then note lines), Enter between them, ESC at the end.
std::string AddCardScript(const std::vector<std::string>& lines);

template <typename Record>
std::vector<Record> Records(const TempDataDir& dir, std::string_view name) {
  const std::vector<uint8_t> bytes = dir.ReadFile(name);
  std::vector<Record> records(bytes.size() / sizeof(Record));
  if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * sizeof(Record));
  return records;
}

// The sixteen lines of a card as stored (code page 437).
std::vector<std::string> CardLines(const store::PhoneCard& card);
// The cards that are not free, as their lines.
std::vector<std::vector<std::string>> UsedCards(const TempDataDir& dir);

// Every file of dir with its bytes.
std::map<std::string, std::vector<uint8_t>> Snapshot(const TempDataDir& dir);

}  // namespace exchange_tests
