/*
 * Reads the sync state of the data directory and uses it two ways: KnownUids lists the UIDs it
 * holds for one side, contacts or the rest, and ReplaceKnownItems loads state and record files
 * into a RecordModel, writes each given item over the item of its UID, and saves the files the
 * model marks as changed.
 */
#include "sync/known_items.h"

#include <filesystem>

#include "platform/files/files.h"
#include "sync/local_data.h"
#include "sync/record_model.h"
#include "sync/state_db.h"

namespace syncing {

bool ReadStateRows(std::vector<StateRow>& rows, std::string& error) {
  std::error_code code;
  // A missing state file, or one whose existence cannot be checked, counts as no state: the result
  // is true and rows are left as they are.
  if (!std::filesystem::exists(platform::DataPath(kStateFileName), code)) return true;
  StateDb state;
  return state.Open(platform::DataDirectory(), error) && state.ReadRows(rows, error);
}

std::set<std::string> KnownUids(bool contacts) {
  std::vector<StateRow> rows;
  std::string ignored;
  std::set<std::string> uids;
  // A state that cannot be read gives an empty set; its message is dropped.
  if (!ReadStateRows(rows, ignored)) return uids;
  for (const StateRow& row : rows) {
    if (exchange::IsContact(row.where.kind) == contacts) uids.insert(row.uid);
  }
  return uids;
}

int ReplaceKnownItems(const std::vector<std::pair<std::string, exchange::ItemText>>& items,
                      std::vector<std::string>& notes, std::string& error) {
  if (items.empty()) return 0;
  std::vector<StateRow> rows;
  LocalData data;
  if (!ReadStateRows(rows, error) || !ReadLocalData(data, notes, error)) return -1;
  std::set<std::string> taken;
  RecordModel model(data, rows, taken, notes);
  int replaced = 0;
  for (const auto& [uid, text] : items) {
    if (!model.Find(uid)) continue;  // the item was deleted here since
    if (model.Replace(uid, text, "UID " + uid, notes) == Placement::kPlaced) ++replaced;
  }
  // A failed write gives -1 even when items were replaced in memory.
  return WriteLocalData(data, model.Flush(), error) ? replaced : -1;
}

}  // namespace syncing
