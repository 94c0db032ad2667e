#pragma once
// The items of the record files, each under its UID, and the changes a sync makes to them.
// Cards, reminders and to-do items are records; planner hours are rows of a day's planner page;
// an appointment page is split into segments, one per event that shares the day's page.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "sync/item_location.h"
#include "sync/local_data.h"
#include "sync/state_db.h"

namespace syncing {

struct LocalItem {
  std::string uid;
  Location where;
  ItemText text;
  std::string dayKey;  // page, hour
};

enum class Placement { kPlaced, kHourTaken, kNoRoom };

class RecordModel {
 public:
  // The items of data. Each takes the UID the state gives its place, or a new one that is not
  // in taken (which then holds it too). Records that name no day are noted and left out.
  RecordModel(LocalData& data, const std::vector<StateRow>& state, std::set<std::string>& taken,
              std::vector<std::string>& notes);

  std::vector<LocalItem> Items() const;
  std::optional<LocalItem> Find(const std::string& uid) const;

  // Blanks the item the way the program deletes it.
  void Remove(const std::string& uid);
  // The item's new content: in its place when it stays there, else moved to where it now
  // belongs. Cut to the room there, with notes naming where.
  Placement Replace(const std::string& uid, const ItemText& text, const std::string& where,
                    std::vector<std::string>& notes);
  // A new item in the first free place for it.
  Placement Add(const std::string& uid, const ItemText& text, const std::string& where,
                std::vector<std::string>& notes);
  void Rename(const std::string& from, const std::string& to);
  // A UID no item or vdir file has yet, made from base.
  std::string NewUid(const std::string& base);
  // The rows of a segment that is not yet synced (one of unsynced) on the page of day, split off
  // as a segment of their own: its UID. Where the rows stand nowhere, nullopt.
  std::optional<std::string> SplitOff(const platform::Date& day,
                                      const std::vector<std::string>& rows,
                                      std::set<std::string>& unsynced);

  // Writes the pages' segments into their records; which files changed since the start.
  ChangedFiles Flush();

 private:
  struct Block {
    std::string uid;
    std::vector<std::string> rows;
  };
  struct Page {
    std::string key;
    std::vector<Block> blocks;
  };

  void ReadCards(const std::vector<StateRow>& state);
  void ReadEntries(ItemKind kind, const std::vector<StateRow>& state,
                   std::vector<std::string>& notes);
  void ReadHours(const std::vector<StateRow>& state, std::vector<std::string>& notes);
  void ReadPages(const std::vector<StateRow>& state, std::vector<std::string>& notes);
  std::vector<Block> Segments(const std::string& key, const std::vector<std::string>& rows,
                              std::vector<const StateRow*> known) const;
  std::string Known(const std::map<std::tuple<int, int, int>, const StateRow*>& places,
                    const Location& where, const std::string& dayKey) const;
  void Index(const std::string& uid, const Location& where);
  std::vector<store::PageRecord>& Entries(ItemKind kind);
  std::string& EntryUid(ItemKind kind, int record);
  int PageRoom(int record, const std::string& except) const;
  LocalItem HourItem(const std::string& uid, const Location& where) const;
  // The page of record deleted, its record free again.
  void ForgetPage(int record);

  LocalData& data_;
  std::set<std::string>& taken_;
  std::unordered_map<std::string, Location> places_;
  std::vector<std::string> cardUids_;
  std::vector<std::string> reminderUids_;
  std::vector<std::string> todoUids_;
  std::map<std::pair<int, int>, std::string> hourUids_;  // (record, row)
  std::map<int, Page> pages_;
  // The record of each day's page (the lowest, should a damaged file hold a day twice).
  std::unordered_map<std::string, int> pageRecords_;
  // Appointment records from here on are known to be in use, so a search for the highest free
  // one starts below: adding many days stays linear.
  size_t usedFrom_ = SIZE_MAX;
  std::set<int> changedPages_;
  ChangedFiles changed_;
};

}  // namespace syncing
