#pragma once
// The day keys of the appointment and planner files, held in memory for the day marks and the
// searches of the calendar. A list has one entry per record of its file and grows with it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calendar {

class KeyList {
 public:
  // An entry keeps this many characters of its record's key.
  static constexpr std::size_t kEntryLength = 10;

  // Drops the entries, and a fill not yet run.
  void Clear();
  // Leaves filling the list to fill, which the first look at the list runs: a big file's keys
  // cost nothing until someone asks for them.
  void FillLater(std::function<void()> fill);
  // Room for this many entries, so that a load does not grow the list step by step.
  void Reserve(int32_t records);
  // The entry of the next record.
  void Append(std::string_view recordKey);
  int32_t Count() const {
    Fill();
    return static_cast<int32_t>(entries_.size());
  }
  // Runs a fill left for later now.
  void Fill() const {
    if (pendingFill_) RunPendingFill();
  }
  // The lowest record whose entry equals key.
  std::optional<int32_t> Find(std::string_view key) const { return FindFrom(key, 0); }
  // The lowest record from `from` on whose entry equals key.
  std::optional<int32_t> FindFrom(std::string_view key, int32_t from) const;
  bool Contains(std::string_view key) const { return Find(key).has_value(); }
  // Whether record's entry is the one recordKey makes.
  bool EntryIs(int32_t record, std::string_view recordKey) const;

  // The entries as bytes to keep, and a list made from such bytes again; false (and an empty
  // list) for bytes that no list exported.
  std::string Export() const;
  bool Import(std::string_view bytes);

 private:
  // An entry's characters and length packed into integers: cheap to keep, compare and hash. No
  // padding: a big book's list is read into fresh memory at every start.
  struct [[gnu::packed]] Entry {
    uint64_t head;
    uint32_t tail;
    bool operator==(const Entry&) const = default;
  };
  static constexpr int kLookupsAlongTheList = 8;
  static Entry Pack(std::string_view key);
  void RunPendingFill() const;
  static uint64_t Hash(const Entry& key);
  void Index(int32_t record) const;
  void Rehash() const;
  // The lowest record from `from` on whose entry is entry: by going along the list, or through
  // the index.
  std::optional<int32_t> ListedFrom(const Entry& entry, int32_t from) const;
  std::optional<int32_t> IndexedFrom(const Entry& entry, int32_t from) const;

  std::vector<Entry> entries_;  // in record order
  // Open addressing over entries_: each key's lowest record, -1 for a free slot. Made by the
  // lookup that first needs it, and kept up by Append from then on.
  mutable std::vector<int32_t> firstRecord_;
  mutable int lookups_ = 0;
  mutable std::function<void()> pendingFill_;
};

extern KeyList AppointmentKeys;
extern KeyList PlannerKeys;

// Counts HDAILY.dat into dayPlanCount and refills PlannerKeys.
void LoadPlannerKeys();
// Refills both lists from their files, then draws the month's days with their new marks.
void ReloadCalendarKeys();

}  // namespace calendar
