/*
 * Places imported items in the record files through a RecordModel and skips any whose text is
 * already there. AddNewItems reads state and records, feeds each item to NewItems in order,
 * flushes the last page batch and writes the files the model marks. Page events of consecutive
 * items on one day are gathered into one batch and added as a single block when the day changes or
 * the input ends. pageRows_ holds every row known for each day, both old and newly gathered, so
 * repeats within one run are caught too.
 */
#include "sync/new_items.h"

#include <algorithm>
#include <map>
#include <set>

#include "exchange/record_items.h"
#include "exchange/text_lines.h"
#include "store/date_key.h"
#include "sync/known_items.h"
#include "sync/record_model.h"

namespace syncing {

namespace {

std::string Where(int line) { return "line " + std::to_string(line); }

class NewItems {
 public:
  NewItems(LocalData& data, RecordModel& model, NewItemCount& count,
           std::vector<std::string>& notes)
      : data_(data), model_(model), count_(count), notes_(notes) {
    // Seeds pageRows_ with the rows of every page block the model already holds, keyed by the
    // block's day key.
    for (const LocalItem& item : model.Items()) {
      if (item.text.kind != ItemKind::kPage) continue;
      std::vector<std::string>& rows = pageRows_[item.dayKey];
      rows.insert(rows.end(), item.text.lines.begin(), item.text.lines.end());
    }
  }

  void Add(const exchange::ImportedItem& item) {
    switch (item.text.kind) {
      case ItemKind::kPage:
        AddToPage(item.line, item.text);
        break;
      case ItemKind::kHour:
        AddHour(item);
        break;
      case ItemKind::kReminder:
      case ItemKind::kTodo:
        AddEntry(item);
        break;
      case ItemKind::kCard:
        break;
    }
  }

  // The day's events gathered last go onto its page.
  void FlushPage() {
    // The batch goes in as one block under a fresh UID. If the model finds no room, none of its
    // events is counted, but the batch is dropped either way.
    if (pending_ == 0) return;
    if (model_.Add(NewUid(), batch_, Where(batchLine_), notes_) == Placement::kPlaced) {
      count_.pageEvents += pending_;
    }
    pending_ = 0;
    batch_.lines.clear();
  }

 private:
  // A name for the model's books only; the items are named by the state when next synced or
  // exported. Each its own base, so that no name is tried twice.
  std::string NewUid() { return model_.NewUid("velmaro-import-" + std::to_string(++serial_)); }

  void Present(int line) {
    notes_.push_back(Where(line) + ": already in the calendar; not added again");
    ++count_.present;
  }

  void AddToPage(int line, const ItemText& text) {
    const std::string key = store::DateKey(text.day);
    // A new day closes the open batch first, so a batch never mixes days.
    if (pending_ > 0 && key != batchKey_) FlushPage();
    std::vector<std::string>& rows = pageRows_[key];
    // An event counts as present when its lines appear as one contiguous run in the day's rows. An
    // event with no lines is never treated as present.
    if (!text.lines.empty() &&
        std::search(rows.begin(), rows.end(), text.lines.begin(), text.lines.end()) != rows.end()) {
      Present(line);
      return;
    }
    if (pending_ == 0) {
      batch_ = text;
      batch_.lines.clear();
      batchKey_ = key;
      batchLine_ = line;
    }
    batch_.lines.insert(batch_.lines.end(), text.lines.begin(), text.lines.end());
    // Its rows join pageRows_ now, so a later identical event in this run is seen as present.
    rows.insert(rows.end(), text.lines.begin(), text.lines.end());
    ++pending_;
  }

  bool HourHolds(const ItemText& text) const {
    const std::string key = store::DateKey(text.day);
    // The planner row is the hour's offset from the first planner hour in the settings.
    const int row = text.hour - data_.settings.plannerStartHour;
    return std::any_of(data_.plans.begin(), data_.plans.end(), [&](const auto& plan) {
      return plan.dateKey.Equals(key) &&
             exchange::TrimRight(plan.planLines[row].Text()) == exchange::TrimRight(text.title);
    });
  }

  void AddHour(const exchange::ImportedItem& item) {
    // An hour is tried in its own row first. Only when that fails is the row checked for the same
    // title, and after that an item with a page form goes on the day's page.
    if (model_.Add(NewUid(), item.text, Where(item.line), notes_) == Placement::kPlaced) {
      ++count_.hours;
    } else if (HourHolds(item.text)) {
      Present(item.line);
    } else if (item.onPage) {
      notes_.push_back(Where(item.line) + ": the planner hour is taken; put on the day's page");
      AddToPage(item.line, *item.onPage);
    }
  }

  void AddEntry(const exchange::ImportedItem& item) {
    const ItemKind kind = item.text.kind;
    const auto& entries = kind == ItemKind::kReminder ? data_.reminders : data_.todos;
    // Only the first kListEntries records are compared, and a match needs both the title and the
    // lines to be equal.
    for (size_t n = 0; n < exchange::kListEntries && n < entries.size(); ++n) {
      const ItemText there = exchange::EntryItem(kind, entries[n]);
      if (there.title == item.text.title && there.lines == item.text.lines) {
        Present(item.line);
        return;
      }
    }
    if (model_.Add(NewUid(), item.text, Where(item.line), notes_) == Placement::kPlaced) {
      ++(kind == ItemKind::kReminder ? count_.reminders : count_.todos);
    }
  }

  LocalData& data_;
  RecordModel& model_;
  NewItemCount& count_;
  std::vector<std::string>& notes_;
  std::map<std::string, std::vector<std::string>> pageRows_;  // by day key
  ItemText batch_;
  std::string batchKey_;
  int batchLine_ = 0;
  int pending_ = 0;  // events in batch_
  int serial_ = 0;
};

}  // namespace

bool AddNewItems(const std::vector<exchange::ImportedItem>& items, NewItemCount& count,
                 std::vector<std::string>& notes, std::string& error) {
  // No items means nothing is read or written.
  if (items.empty()) return true;
  std::vector<StateRow> rows;
  LocalData data;
  if (!ReadStateRows(rows, error) || !ReadLocalData(data, notes, error)) return false;
  std::set<std::string> taken;
  RecordModel model(data, rows, taken, notes);
  NewItems adder(data, model, count, notes);
  for (const exchange::ImportedItem& item : items) adder.Add(item);
  // The last day's batch is still open after the loop and would be lost without this call.
  adder.FlushPage();
  return WriteLocalData(data, model.Flush(), error);
}

}  // namespace syncing
