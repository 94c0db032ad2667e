#pragma once
// The data files as whole lists of records. Reading never opens a file for writing; writing
// replaces a file in one step, so a failure leaves the old file whole.
#include <string>
#include <string_view>
#include <vector>

#include "store/record_scan.h"
#include "store/records.h"

namespace exchange {

// The records of the data file name in the data directory; none when the file is missing.
// A torn record at the end does not count, as in the program, and a note names the file.
// False with a message when the file is there but cannot be read.
template <typename Record>
bool ReadRecords(std::string_view name, std::vector<Record>& records,
                 std::vector<std::string>& notes, std::string& error);

// The records of the data file name handed to visit in order without being kept, until visit
// asks to stop; nothing when the file is missing. Torn ends and failures as ReadRecords; a
// failure may come after some records were handed over.
template <typename Record>
bool VisitRecords(std::string_view name, const store::RecordVisitor<Record>& visit,
                  std::vector<std::string>& notes, std::string& error);

// Writes records as the whole file name, under the spelling the data directory already has.
template <typename Record>
bool ReplaceRecords(std::string_view name, const std::vector<Record>& records, std::string& error);

extern template bool VisitRecords(std::string_view, const store::RecordVisitor<store::PageRecord>&,
                                  std::vector<std::string>&, std::string&);
extern template bool VisitRecords(std::string_view,
                                  const store::RecordVisitor<store::DayPlanRecord>&,
                                  std::vector<std::string>&, std::string&);
extern template bool VisitRecords(std::string_view, const store::RecordVisitor<store::PhoneCard>&,
                                  std::vector<std::string>&, std::string&);
extern template bool ReadRecords(std::string_view, std::vector<store::PageRecord>&,
                                 std::vector<std::string>&, std::string&);
extern template bool ReadRecords(std::string_view, std::vector<store::DayPlanRecord>&,
                                 std::vector<std::string>&, std::string&);
extern template bool ReadRecords(std::string_view, std::vector<store::PhoneCard>&,
                                 std::vector<std::string>&, std::string&);
extern template bool ReplaceRecords(std::string_view, const std::vector<store::PageRecord>&,
                                    std::string&);
extern template bool ReplaceRecords(std::string_view, const std::vector<store::DayPlanRecord>&,
                                    std::string&);
extern template bool ReplaceRecords(std::string_view, const std::vector<store::PhoneCard>&,
                                    std::string&);

}  // namespace exchange
