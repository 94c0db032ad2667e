#include "modules/calendar/calendar_keys.h"

#include <algorithm>
#include <bit>

#include "modules/calendar/calendar.h"
#include "modules/calendar/month_grid.h"
#include "store/io_error.h"
#include "store/record_file.h"

namespace calendar {

KeyList AppointmentKeys;
KeyList PlannerKeys;

KeyList::Entry KeyList::Pack(std::string_view key) {
  uint64_t head = 0;
  uint32_t tail = static_cast<uint32_t>(key.size()) << 16;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(key[i]);
    if (i < 8) {
      head |= uint64_t{c} << (8 * i);
    } else {
      tail |= uint32_t{c} << (8 * (i - 8));
    }
  }
  return {head, tail};
}

uint64_t KeyList::Hash(const Entry& key) {
  const uint64_t tail = key.tail;
  const uint64_t mixed = (key.head ^ (tail * 0xC2B2AE3D27D4EB4FULL)) * 0x9E3779B97F4A7C15ULL;
  return mixed ^ (mixed >> 29);
}

void KeyList::Clear() {
  entries_.clear();
  firstRecord_.clear();
}

void KeyList::Reserve(int32_t records) {
  entries_.reserve(std::max(records, 0));
  const std::size_t slots = std::bit_ceil(2 * static_cast<std::size_t>(std::max(records, 8)));
  if (slots > firstRecord_.size()) Rehash(slots);
}

// Records go in in their order, so a key's slot keeps the lowest record that has it.
void KeyList::Index(int32_t record) {
  const std::size_t mask = firstRecord_.size() - 1;
  const Entry& entry = entries_[record];
  for (std::size_t slot = Hash(entry) & mask;; slot = (slot + 1) & mask) {
    int32_t& first = firstRecord_[slot];
    if (first < 0) first = record;
    if (entries_[first] == entry) return;
  }
}

void KeyList::Rehash(std::size_t slots) {
  firstRecord_.assign(slots, -1);
  for (int32_t record = 0; record < Count(); ++record) Index(record);
}

void KeyList::Append(std::string_view recordKey) {
  entries_.push_back(Pack(recordKey.substr(0, kEntryLength)));
  // At most half the slots are taken, so that probes stay short.
  if (2 * entries_.size() > firstRecord_.size()) {
    Rehash(std::bit_ceil(4 * entries_.size()));
  } else {
    Index(Count() - 1);
  }
}

std::optional<int32_t> KeyList::FindFrom(std::string_view key, int32_t from) const {
  if (key.size() > kEntryLength || firstRecord_.empty()) return std::nullopt;
  const Entry entry = Pack(key);
  const std::size_t mask = firstRecord_.size() - 1;
  for (std::size_t slot = Hash(entry) & mask; firstRecord_[slot] >= 0; slot = (slot + 1) & mask) {
    const int32_t first = firstRecord_[slot];
    if (entries_[first] != entry) continue;
    if (first >= from) return first;
    // Only a key's lowest record is indexed; the ones after it are looked for in turn.
    const auto later = std::find(entries_.begin() + std::min(from, Count()), entries_.end(), entry);
    if (later == entries_.end()) return std::nullopt;
    return static_cast<int32_t>(later - entries_.begin());
  }
  return std::nullopt;
}

namespace {
// One pass over the file; the family's buffer keeps the last record, as reading each would.
template <typename Record, typename KeyOf>
void LoadKeys(store::RecordFile<Record>& file, const int32_t& count, std::string_view name,
              KeyList& keys, KeyOf keyOf) {
  file.OpenFile(name);
  file.CountRecords();
  keys.Clear();
  keys.Reserve(count);
  file.ScanRecords(0, count - 1, [&](int32_t, const Record& record) {
    keys.Append(keyOf(record));
    return false;
  });
  file.CloseFile();
  // A file that cannot be read gives an empty list; its failure must not stop a later write.
  store::TakeIoError();
}

void LoadAppointmentKeys() {
  LoadKeys(store::PageFile, store::pageCount, "HAPPOINT.dat", AppointmentKeys,
           [](const store::PageRecord& page) { return page.title.View(); });
}
}  // namespace

void LoadPlannerKeys() {
  LoadKeys(store::DayPlanFile, store::dayPlanCount, "HDAILY.dat", PlannerKeys,
           [](const store::DayPlanRecord& plan) { return plan.dateKey.View(); });
}

void LoadCalendarKeys() {
  LoadAppointmentKeys();
  LoadPlannerKeys();
}

void ReloadCalendarKeys() {
  LoadCalendarKeys();
  DrawMonthDays(0);
  DrawMonthDays(1);
}

void ResetCalendarState() {
  AppointmentKeys.Clear();
  PlannerKeys.Clear();
}

}  // namespace calendar
