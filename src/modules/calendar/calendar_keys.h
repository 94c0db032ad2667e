#pragma once
// The day keys of the appointment and planner files, held in memory for the day marks and the
// searches of the calendar. A list has one entry per record of its file and grows with it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace calendar {

class KeyList {
 public:
  // An entry keeps this many characters of its record's key.
  static constexpr std::size_t kEntryLength = 10;

  void Clear();
  // The entry of the next record.
  void Append(std::string_view recordKey);
  int32_t Count() const { return count_; }
  // The lowest record whose entry equals key.
  std::optional<int32_t> Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key).has_value(); }

 private:
  int32_t count_ = 0;
  std::unordered_map<std::string, int32_t> firstRecord_;
};

extern KeyList AppointmentKeys;
extern KeyList PlannerKeys;

// Counts HDAILY.dat into dayPlanCount and refills PlannerKeys.
void LoadPlannerKeys();
// Refills both lists from their files, then draws the month's days with their new marks.
void ReloadCalendarKeys();

}  // namespace calendar
