/*
 * Gives each calendar or address-book item its UID and a change stamp for export. The sync state
 * database is read and updated in one transaction.
 */
#include "sync/identities.h"

#include <ctime>
#include <map>
#include <set>

#include "platform/files/files.h"
#include "sync/record_model.h"
#include "sync/state_db.h"

namespace syncing {

namespace {
// A sync holds the state only while it works on the files, not while vdirsyncer runs.
constexpr int kStateWaitMs = 30000;
}  // namespace

std::vector<exchange::StampedItem> NamedItems(LocalData& data, bool contacts,
                                              std::vector<std::string>& notes) {
  StateDb state;
  std::vector<StateRow> rows;
  std::string error;
  // Open, Begin and ReadRows run in turn and stop at the first failure, whose message is left in
  // error.
  const bool recorded = state.Open(platform::DataDirectory(), error) &&
                        state.Begin(kStateWaitMs, error) && state.ReadRows(rows, error);
  if (!recorded) {
    notes.push_back(error + "; UIDs are made from the items' places");
    // Rows are cleared so the model and the map start empty after a partial read.
    rows.clear();
  }
  std::map<std::string, StateRow> byUid;
  for (const StateRow& row : rows) byUid[row.uid] = row;
  std::set<std::string> taken;
  RecordModel model(data, rows, taken, notes);
  const std::time_t now = std::time(nullptr);
  std::vector<exchange::StampedItem> named;
  bool written = true;
  for (const LocalItem& item : model.Items()) {
    if (exchange::IsContact(item.text.kind) != contacts) continue;
    const std::string hash = exchange::ContentHash(item.text);
    // operator[] makes an empty row for a UID the state does not hold; its empty uid marks it as
    // new, and its place is filled from the item.
    StateRow& row = byUid[item.uid];
    if (row.uid.empty()) {
      row.uid = item.uid;
      row.where = item.where;
      row.rows = static_cast<int>(item.text.lines.size());
      row.dayKey = item.dayKey;
    }
    // The stamp moves only when the content hash differs from the stored one, so an item unchanged
    // since the last export keeps its old stamp.
    if (row.content != hash) {
      row.content = hash;
      row.stamp = now;
      // After the first failed Put no more are tried, but every item is still named.
      if (recorded && written) written = state.Put(row, error);
    }
    named.push_back({item.text, {item.uid, row.stamp}});
  }
  // Commit is tried only when every Put succeeded.
  if (recorded && (!written || !state.Commit(error))) {
    notes.push_back(error + "; the UIDs of new items may change by the next export");
  }
  return named;
}

}  // namespace syncing
