#pragma once
// The record files as the queries read them: never for writing, and never all or nothing.
#include <string>
#include <string_view>
#include <vector>

#include "exchange/record_files.h"

namespace query {

// The file names the queries read, in one place.
inline constexpr std::string_view kNoteFile = "Hnote.dat";
inline constexpr std::string_view kJournalFile = "HJOURNAL.DAT";
inline constexpr std::string_view kInfobaseFile = "HINFO.DAT";
inline constexpr std::string_view kAppointmentFile = "HAPPOINT.dat";
inline constexpr std::string_view kPlannerFile = "HDAILY.dat";
inline constexpr std::string_view kReminderFile = "HREMIND.DAT";
inline constexpr std::string_view kTodoFile = "HTODO.DAT";
inline constexpr std::string_view kPhoneFile = "HBPHONE.dat";

// The records of a data file; none when it is missing. A file that cannot be read counts as
// empty and is named in notes, so that what the other files hold is still listed; a torn
// record at its end is left out and named too.
template <typename Record>
std::vector<Record> ReadForQuery(std::string_view name, std::vector<std::string>& notes) {
  std::vector<Record> records;
  std::string error;
  if (!exchange::ReadRecords(name, records, notes, error)) notes.push_back(error);
  return records;
}

// The records of a data file handed to visit in order, as far as visit wants them. A file that
// cannot be read is named in notes, and false tells the caller to drop what it took from it.
template <typename Record>
bool VisitForQuery(std::string_view name, std::vector<std::string>& notes,
                   const store::RecordVisitor<Record>& visit) {
  std::string error;
  if (exchange::VisitRecords<Record>(name, visit, notes, error)) return true;
  notes.push_back(error);
  return false;
}

}  // namespace query
