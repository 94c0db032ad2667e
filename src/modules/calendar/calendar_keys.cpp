#include "modules/calendar/calendar_keys.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "modules/calendar/calendar.h"
#include "modules/calendar/month_grid.h"
#include "store/io_error.h"
#include "store/key_cache.h"
#include "store/record_file.h"

namespace calendar {

KeyList AppointmentKeys;
KeyList PlannerKeys;

// The packing only has to be the same for every entry and every lookup of a run, so the bytes go
// in as they lie in memory.
KeyList::Entry KeyList::Pack(std::string_view key) {
  uint64_t head = 0;
  uint16_t rest = 0;
  const std::size_t inHead = std::min(key.size(), sizeof head);
  std::memcpy(&head, key.data(), inHead);
  std::memcpy(&rest, key.data() + inHead, std::min(key.size() - inHead, sizeof rest));
  return {head, static_cast<uint32_t>(key.size()) << 16 | rest};
}

uint64_t KeyList::Hash(const Entry& key) {
  const uint64_t tail = key.tail;
  const uint64_t mixed = (key.head ^ (tail * 0xC2B2AE3D27D4EB4FULL)) * 0x9E3779B97F4A7C15ULL;
  return mixed ^ (mixed >> 29);
}

void KeyList::Clear() {
  entries_.clear();
  firstRecord_.clear();
  lookups_ = 0;
  pendingFill_ = nullptr;
}

void KeyList::FillLater(std::function<void()> fill) {
  Clear();
  pendingFill_ = std::move(fill);
}

// Taken out before it runs, so that the fill can use the list like anyone else.
void KeyList::RunPendingFill() const {
  const std::function<void()> fill = std::move(pendingFill_);
  pendingFill_ = nullptr;
  fill();
}

void KeyList::Reserve(int32_t records) {
  Fill();
  entries_.reserve(std::max(records, 0));
}

// Records go in in their order, so a key's slot keeps the lowest record that has it.
void KeyList::Index(int32_t record) const {
  const std::size_t mask = firstRecord_.size() - 1;
  const Entry& entry = entries_[record];
  for (std::size_t slot = Hash(entry) & mask;; slot = (slot + 1) & mask) {
    int32_t& first = firstRecord_[slot];
    if (first < 0) first = record;
    if (entries_[first] == entry) return;
  }
}

// At most a quarter of the slots are taken after a rehash, so that probes stay short.
void KeyList::Rehash() const {
  firstRecord_.assign(std::bit_ceil(4 * std::max<std::size_t>(entries_.size(), 2)), -1);
  for (std::size_t record = 0; record < entries_.size(); ++record) {
    Index(static_cast<int32_t>(record));
  }
}

void KeyList::Append(std::string_view recordKey) {
  Fill();
  entries_.push_back(Pack(recordKey.substr(0, kEntryLength)));
  if (firstRecord_.empty()) return;
  if (2 * entries_.size() > firstRecord_.size()) {
    Rehash();
  } else {
    Index(static_cast<int32_t>(entries_.size() - 1));
  }
}

std::optional<int32_t> KeyList::FindFrom(std::string_view key, int32_t from) const {
  Fill();
  if (key.size() > kEntryLength) return std::nullopt;
  const Entry entry = Pack(key);
  // The first few lookups go along the list, which costs less than indexing a big one: a start
  // asks once or not at all. Once more are asked for, as a drawn month does, the index pays.
  if (firstRecord_.empty()) {
    if (++lookups_ <= kLookupsAlongTheList) return ListedFrom(entry, from);
    Rehash();
  }
  return IndexedFrom(entry, from);
}

std::optional<int32_t> KeyList::ListedFrom(const Entry& entry, int32_t from) const {
  const auto size = static_cast<int32_t>(entries_.size());
  const auto at = std::find(entries_.begin() + std::clamp(from, 0, size), entries_.end(), entry);
  if (at == entries_.end()) return std::nullopt;
  return static_cast<int32_t>(at - entries_.begin());
}

std::optional<int32_t> KeyList::IndexedFrom(const Entry& entry, int32_t from) const {
  const std::size_t mask = firstRecord_.size() - 1;
  for (std::size_t slot = Hash(entry) & mask; firstRecord_[slot] >= 0; slot = (slot + 1) & mask) {
    const int32_t first = firstRecord_[slot];
    if (entries_[first] != entry) continue;
    // Only a key's lowest record is indexed; the ones after it are looked for in turn.
    return first >= from ? first : ListedFrom(entry, from);
  }
  return std::nullopt;
}

bool KeyList::EntryIs(int32_t record, std::string_view recordKey) const {
  return record >= 0 && record < Count() &&
         entries_[record] == Pack(recordKey.substr(0, kEntryLength));
}

// Each entry as its length and its characters: day keys are short, so this is about half the
// size of the packed entries.
std::string KeyList::Export() const {
  Fill();
  std::string bytes;
  bytes.reserve(entries_.size() * 8);
  for (const Entry& entry : entries_) {
    const std::size_t length = entry.tail >> 16;
    const auto rest = static_cast<uint16_t>(entry.tail);
    char characters[kEntryLength];
    std::memcpy(characters, &entry.head, sizeof entry.head);
    std::memcpy(characters + sizeof entry.head, &rest, sizeof rest);
    bytes.push_back(static_cast<char>(length));
    bytes.append(characters, length);
  }
  return bytes;
}

bool KeyList::Import(std::string_view bytes) {
  Clear();
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = static_cast<uint8_t>(bytes[at++]);
    if (length > kEntryLength || length > bytes.size() - at) {
      Clear();
      return false;
    }
    entries_.push_back(Pack(bytes.substr(at, length)));
    at += length;
  }
  return true;
}

namespace {
// A file this big is read at start so slowly that its keys are worth remembering beside it.
constexpr int32_t kRememberedFrom = 1024;

// Remembered keys stand for the file only if they agree with its first and last records.
bool TakeRememberedKeys(std::string_view name, int32_t count, const platform::FileStamp& stamp,
                        const std::string& firstKey, const std::string& lastKey, KeyList& keys) {
  keys.Reserve(count);
  return store::UseRememberedKeys(name, stamp, [&](std::string_view bytes) {
    return keys.Import(bytes) && keys.Count() == count && keys.EntryIs(0, firstKey) &&
           keys.EntryIs(count - 1, lastKey);
  });
}

// The keys of the file's first `count` records, read through a handle of their own: a list
// filled late leaves the family's handle and buffer as they are. Remembered when the file holds
// just those records.
template <typename Record, typename KeyOf>
void ReadKeysApart(std::string_view name, int32_t count, KeyList& keys, KeyOf keyOf) {
  keys.Clear();
  keys.Reserve(count);
  platform::RecordHandle handle;
  if (handle.OpenForReading(name) != 0) return;
  Record lastSeen{};
  store::ScanRecords<Record>(handle, 0, count - 1, lastSeen, [&](int32_t, const Record& record) {
    keys.Append(keyOf(record));
    return false;
  });
  const std::optional<platform::FileStamp> stamp = handle.Stamp();
  if (stamp && keys.Count() == count &&
      stamp->size == int64_t{count} * store::RecordFile<Record>::kRecordSize) {
    store::RememberKeys(name, *stamp, keys.Export());
  }
}

// One pass over the file; the family's buffer keeps the last record, as reading each would. A big
// file's list is filled when first looked at, or before the file is next written, from the keys
// remembered for the file as it stands now or else from its records; now only its first and last
// records are read, the last last, for the same buffer.
template <typename Record, typename KeyOf>
void LoadKeys(store::RecordFile<Record>& file, const int32_t& count, std::string_view name,
              KeyList& keys, KeyOf keyOf) {
  file.OpenFile(name);
  file.CountRecords();
  const std::optional<platform::FileStamp> stamp =
      count >= kRememberedFrom ? file.Stamp() : std::nullopt;
  std::string firstKey;
  std::string lastKey;
  if (stamp) {
    file.ReadRecord(0);
    firstKey = keyOf(file.Buffer());
    file.ReadRecord(count - 1);
    lastKey = keyOf(file.Buffer());
  }
  if (stamp && store::IoError == 0) {
    keys.FillLater([&keys, name = std::string(name), count = int32_t{count}, stamp = *stamp,
                    firstKey, lastKey, keyOf] {
      if (!TakeRememberedKeys(name, count, stamp, firstKey, lastKey, keys)) {
        ReadKeysApart<Record>(name, count, keys, keyOf);
      }
    });
    // The list is the file as it stands now, even if it is first looked at after a write.
    store::BeforeNextWrite(name, [&keys] { keys.Fill(); });
  } else {
    keys.Clear();
    keys.Reserve(count);
    file.ScanRecords(0, count - 1, [&](int32_t, const Record& record) {
      keys.Append(keyOf(record));
      return false;
    });
  }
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
