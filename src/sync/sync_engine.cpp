/*
 * Runs one two-way sync pass between the local record files and the calendar and contacts vdirs.
 * Run opens the write transaction, finishes any journal left by a stopped run, reads records,
 * state rows and vdir files, and builds a RecordModel that gives each item a UID. SyncKnown then
 * compares each synced state row by hash on both sides. BringUnknownFiles brings in vdir files no
 * row claimed, or pairs them with equal unsynced items, and PushUnsynced sends the remaining
 * unsynced items as new files. Vdir writes are only queued. Save commits the new state together
 * with a journal of every file change before writing any file, and SyncOnce rolls back when a step
 * fails.
 */
#include "sync/sync_engine.h"

#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "exchange/event_mapping.h"
#include "exchange/ical_handle.h"
#include "exchange/item_calendar.h"
#include "exchange/record_items.h"
#include "exchange/vcard_export.h"
#include "exchange/vcard_import.h"
#include "platform/files/files.h"
#include "sync/conflict_copy.h"
#include "sync/record_model.h"
#include "sync/vdir.h"
#include "sync/write_journal.h"

namespace syncing {

namespace {

// How long Begin waits, in milliseconds, for another writer of the state, both at the start and
// before the journal is cleared.
constexpr int kStateWaitMs = 10000;

// Also indexes the two-element arrays below, hence the explicit 0 and 1.
enum Side { kCalendar = 0, kContacts = 1 };

Side SideOf(ItemKind kind) { return exchange::IsContact(kind) ? kContacts : kCalendar; }

struct PendingWrite {
  Side side;
  std::string name;
  std::string bytes;  // empty: delete the file
  std::string uid;
};

class SyncRun {
 public:
  SyncRun(const VdirPaths& paths, StateDb& state, SyncResult& result)
      : state_(state), result_(result), notes_(result.notes) {
    directory_[kCalendar] = paths.calendar;
    directory_[kContacts] = paths.contacts;
  }

  // The journal is finished before the records are read, so the data read already holds a stopped
  // run's writes. rows_ is filled before the loop because IsSynced reads it. Only unsynced items
  // enter byContent_. Pages are left out, because EqualUnsynced matches them through SplitOff
  // instead.
  bool Run(std::string& error) {
    if (!state_.Begin(kStateWaitMs, error) || !FinishStoppedRun(state_, notes_, error) ||
        !ReadLocalData(data_, notes_, error)) {
      return false;
    }
    std::vector<StateRow> rows;
    if (!state_.ReadRows(rows, error) || !ReadVdirs(error)) return false;
    for (const StateRow& row : rows) rows_[row.uid] = row;
    std::set<std::string> taken = TakenNames();
    model_.emplace(data_, rows, taken, notes_);
    for (const LocalItem& item : model_->Items()) {
      if (IsSynced(item.uid)) continue;
      unsynced_.insert(item.uid);
      if (item.text.kind != ItemKind::kPage) {
        byContent_.emplace(exchange::ContentHash(item.text), item.uid);
      }
    }
    for (const StateRow& row : rows) {
      if (IsSynced(row.uid)) SyncKnown(row);
    }
    BringUnknownFiles();
    PushUnsynced();
    DropRepeatedNotes();
    return Save(rows, error);
  }

 private:
  // A file mapped twice (a planner hour taken, a conflict) says the same things twice.
  void DropRepeatedNotes() {
    std::set<std::string> seen;
    // Keeps the first copy of each note, in order. A note whose insert finds it already seen is
    // erased.
    std::erase_if(notes_, [&seen](const std::string& note) { return !seen.insert(note).second; });
  }

  bool Enabled(Side side) const { return !directory_[side].empty(); }
  bool IsSynced(const std::string& uid) const {
    const auto row = rows_.find(uid);
    // A row without a file is a name given before any sync, and its item still counts as unsynced.
    return row != rows_.end() && !row->second.file.empty();
  }

  bool ReadVdirs(std::string& error) {
    for (Side side : {kCalendar, kContacts}) {
      if (!Enabled(side)) continue;
      if (!ReadVdir(directory_[side], Extension(side), files_[side], error)) return false;
      // The pointers into files_ stay valid because files_ is not resized after this.
      for (VdirFile& file : files_[side]) byName_[side][file.name] = &file;
    }
    return true;
  }

  static std::string Extension(Side side) { return side == kContacts ? ".vcf" : ".ics"; }

  std::string Where(Side side, const std::string& name) const {
    return directory_[side] + "/" + name;
  }

  // UIDs and file names the model must not give a new item.
  std::set<std::string> TakenNames() {
    std::set<std::string> taken;
    for (Side side : {kCalendar, kContacts}) {
      for (const VdirFile& file : files_[side]) {
        // Strips the extension, so "abc.ics" gives "abc", and the model never gives a new item a
        // UID that an existing file name already uses.
        taken.insert(file.name.substr(0, file.name.size() - Extension(side).size()));
      }
    }
    return taken;
  }

  std::time_t Stamp(StateRow& row, const std::string& hash) {
    // The stamp moves only when the content hash changes, so rendering an unchanged item again
    // keeps its time.
    if (row.content != hash) {
      row.content = hash;
      row.stamp = std::time(nullptr);
    }
    return row.stamp;
  }

  // The item's vdir file, keeping from previous what the records do not hold.
  std::string Render(const LocalItem& item, StateRow& row, std::string_view previous) {
    const exchange::StampedItem stamped{item.text,
                                        {item.uid, Stamp(row, exchange::ContentHash(item.text))}};
    if (SideOf(item.text.kind) == kContacts) {
      return exchange::CardVCard(stamped, data_.settings.kind, previous);
    }
    return exchange::CalendarItemFile(stamped, previous);
  }

  void WriteItem(const LocalItem& item, StateRow& row, Side side, std::string_view previous) {
    // Both hashes describe exactly what is written, so the next run sees a change only when one
    // side is edited again. The bytes are queued, and Save writes them.
    const std::string bytes = Render(item, row, previous);
    row.localHash = exchange::ContentHash(item.text);
    row.remoteHash = exchange::BytesHash(bytes);
    writes_.push_back({side, row.file, bytes, row.uid});
    ++result_.counts.toVdir;
  }

  // When plannerHours is false, a calendar item is mapped onto the day's page instead of a planner
  // hour. For contacts, only the first card in the file is used, and a file with no card gives
  // nullopt without a note.
  std::optional<ItemText> Map(Side side, const VdirFile& file, bool plannerHours) {
    const std::string where = Where(side, file.name);
    if (side == kContacts) {
      std::vector<exchange::ImportedCard> cards;
      exchange::InputError error;
      std::vector<std::string> cardNotes;
      const bool read =
          exchange::ReadVCards(file.bytes, data_.settings.kind, cards, cardNotes, error);
      for (const std::string& note : cardNotes) notes_.emplace_back(where + ": ").append(note);
      if (!read) {
        notes_.push_back(where + ":" + std::to_string(error.line) + ": " + error.message +
                         "; left alone");
        return std::nullopt;
      }
      if (cards.empty()) return std::nullopt;
      return exchange::CardItem(cards.front().card);
    }
    // A parse failure leaves the handle null, which the loop below checks before searching.
    exchange::ComponentHandle calendar(icalparser_parse_string(file.bytes.c_str()));
    icalcomponent* item = nullptr;
    // Takes the first event without a RECURRENCE-ID, and only when there is none, the first such
    // to-do. Recurrence overrides are never picked.
    for (icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT}) {
      if (!calendar || item) break;
      for (icalcomponent* c = icalcomponent_get_first_component(calendar.get(), kind); c;
           c = icalcomponent_get_next_component(calendar.get(), kind)) {
        if (!icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
          item = c;
          break;
        }
      }
    }
    if (!item) {
      notes_.push_back(where + " holds no event or to-do that can be read; left alone");
      return std::nullopt;
    }
    const exchange::MapRules rules{data_.settings.plannerStartHour, plannerHours};
    return exchange::MapCalendarComponent(item, rules, where, notes_);
  }

  // Places the file's item, mapped as text, under uid (replacing what uid held); a planner hour
  // that is taken goes onto the day's page instead. False when it has no place.
  bool Bring(const std::string& uid, Side side, const VdirFile& file, const ItemText& text) {
    const std::string where = Where(side, file.name);
    Placement placed = model_->Replace(uid, text, where, notes_);
    if (placed == Placement::kHourTaken) {
      // The same file mapped again with planner hours off, so it lands on the page. If that
      // mapping fails, it counts as no room.
      const std::optional<ItemText> page = Map(side, file, false);
      placed = page ? model_->Replace(uid, *page, where, notes_) : Placement::kNoRoom;
    }
    return placed == Placement::kPlaced;
  }

  bool Bring(const std::string& uid, Side side, const VdirFile& file) {
    const std::optional<ItemText> text = Map(side, file, true);
    return text && Bring(uid, side, file, *text);
  }

  void AddUnsynced(const std::string& uid) {
    unsynced_.insert(uid);
    if (const std::optional<LocalItem> item = model_->Find(uid)) {
      byContent_.emplace(exchange::ContentHash(item->text), uid);
    }
  }

  // The unsynced item that equals text, split off a page where it is part of one.
  std::optional<std::string> EqualUnsynced(const ItemText& text) {
    // Pages are matched row by row on the day's page. SplitOff may cut a segment in two, and the
    // new segment's UID goes into unsynced_.
    if (text.kind == ItemKind::kPage) return model_->SplitOff(text.day, text.lines, unsynced_);
    // A matching hash is only a candidate. The full text is compared, and items already paired, so
    // no longer in unsynced_, are skipped.
    const auto [first, last] = byContent_.equal_range(exchange::ContentHash(text));
    for (auto it = first; it != last; ++it) {
      if (!unsynced_.contains(it->second)) continue;
      const std::optional<LocalItem> item = model_->Find(it->second);
      if (item && item->text == text) return it->second;
    }
    return std::nullopt;
  }

  // The other side's version as a new item of its own, marked as a conflict copy.
  void KeepConflictCopy(Side side, const VdirFile& file) {
    // Counted and noted even when the file cannot be mapped or the copy already exists.
    ++result_.counts.conflicts;
    notes_.push_back(Where(side, file.name) +
                     ": changed on both sides; Velmaro's version is sent, the other is kept as a "
                     "conflict copy");
    // On the page rather than in a planner hour, which Velmaro's version holds.
    const std::optional<ItemText> text = Map(side, file, false);
    if (!text) return;
    const ItemText copy = ConflictCopy(*text);
    if (EqualUnsynced(copy)) return;  // kept by an earlier run that was stopped
    const std::string uid = model_->NewUid("velmaro-conflict");
    if (Bring(uid, side, file, copy)) AddUnsynced(uid);
  }

  // row is a copy. Its edits become state only when stored back into rows_, and otherwise the
  // stored row stays as it was.
  void SyncKnown(StateRow row) {
    const Side side = SideOf(row.where.kind);
    if (!Enabled(side)) return;
    const std::optional<LocalItem> local = model_->Find(row.uid);
    const auto found = byName_[side].find(row.file);
    const VdirFile* remote = found == byName_[side].end() ? nullptr : found->second;
    // Claimed so that BringUnknownFiles never treats this row's file as new, even when the row is
    // forgotten below.
    if (remote) claimed_[side].insert(remote->name);
    // A missing item or missing file counts as changed. With both missing, the both-sides branch
    // below forgets the row.
    const bool localChanged = !local || exchange::ContentHash(local->text) != row.localHash;
    const bool remoteChanged = !remote || remote->hash != row.remoteHash;
    if (!localChanged && !remoteChanged) return;
    if (localChanged && !remoteChanged) {
      if (local) {
        // remote is non-null here, since an unchanged remote means the file was found. Its bytes
        // are passed so that what the records cannot hold is kept.
        WriteItem(*local, row, side, remote->bytes);
        rows_[row.uid] = row;
      } else {
        writes_.push_back({side, row.file, "", row.uid});
        ++result_.counts.deletedThere;
        Forget(row.uid);
      }
      return;
    }
    if (!localChanged) {  // changed or deleted in the vdir only
      // A file gone from the vdir removes the local item and drops its state row.
      if (remote && Bring(row.uid, side, *remote)) {
        Adopt(row, *remote);
        ++result_.counts.fromVdir;
      } else {
        model_->Remove(row.uid);
        ++result_.counts.deletedHere;
        Forget(row.uid);
      }
      return;
    }
    // Changed on both sides.
    if (!remote) {
      if (local) {
        WriteItem(*local, row, side, "");
        rows_[row.uid] = row;
      } else {
        Forget(row.uid);
      }
      return;
    }
    // A local deletion loses to an edit in the vdir: the file's version is placed again under the
    // same UID.
    if (!local) {
      if (Bring(row.uid, side, *remote)) {
        Adopt(row, *remote);
        ++result_.counts.fromVdir;
      } else {
        Forget(row.uid);
      }
      return;
    }
    std::optional<ItemText> theirs = Map(side, *remote, true);
    // Both sides edited alike, so the state is adopted with nothing written. Otherwise the file's
    // version becomes a conflict copy, and the local version overwrites the file.
    if (theirs && *theirs == local->text) {  // the same change on both sides
      Adopt(row, *remote);
      return;
    }
    KeepConflictCopy(side, *remote);
    WriteItem(*local, row, side, remote->bytes);
    rows_[row.uid] = row;
  }

  void Adopt(StateRow row, const VdirFile& file) {
    const std::optional<LocalItem> local = model_->Find(row.uid);
    if (!local) return;
    // The hash is taken of the item as the model now holds it, which may be cut to fit, together
    // with the file's hash. That way the next run sees no change. An item that cannot be found
    // records nothing.
    row.localHash = exchange::ContentHash(local->text);
    row.remoteHash = file.hash;
    Stamp(row, row.localHash);
    rows_[row.uid] = row;
    unsynced_.erase(row.uid);
  }

  void Forget(const std::string& uid) {
    rows_.erase(uid);
    // SaveRows later erases the database rows of these UIDs, unless the UID is back in rows_ with
    // a file.
    forgotten_.insert(uid);
  }

  StateRow NewRow(const std::string& uid, const std::string& name) {
    StateRow row;
    const auto known = rows_.find(uid);
    // An earlier row, without a file, keeps its stamp and content for the new file.
    if (known != rows_.end()) row = known->second;  // named by an export before
    row.uid = uid;
    row.file = name;
    return row;
  }

  void BringUnknownFiles() {
    for (Side side : {kCalendar, kContacts}) {
      if (!Enabled(side)) continue;
      // seen is per side: a second file with the same UID in one vdir is left alone, and IsSynced
      // catches a UID that already has a file.
      std::set<std::string> seen;
      for (const VdirFile& file : files_[side]) {
        if (claimed_[side].contains(file.name)) continue;
        const std::string uid = ItemUid(file.bytes);
        if (uid.empty()) {
          notes_.push_back(Where(side, file.name) + " has no UID; left alone");
          continue;
        }
        if (IsSynced(uid) || !seen.insert(uid).second) {
          notes_.push_back(Where(side, file.name) + ": another file has its UID " + uid +
                           "; left alone");
          continue;
        }
        BringUnknown(side, file, uid);
      }
    }
  }

  // A local item with the same UID is paired when equal, and otherwise becomes a conflict. Failing
  // that, an equal unsynced item takes the file's UID. Otherwise the file is brought in as a new
  // item.
  void BringUnknown(Side side, const VdirFile& file, const std::string& uid) {
    std::optional<ItemText> text = Map(side, file, true);
    if (!text) return;
    StateRow row = NewRow(uid, file.name);
    if (const std::optional<LocalItem> same = model_->Find(uid)) {
      // Named alike on both sides before any sync (an export brought in elsewhere).
      if (same->text == *text) {
        Adopt(row, file);
        ++result_.counts.paired;
        return;
      }
      KeepConflictCopy(side, file);
      WriteItem(*same, row, side, file.bytes);
      rows_[uid] = row;
      unsynced_.erase(uid);
      return;
    }
    if (const std::optional<std::string> equal = EqualUnsynced(*text)) {
      // The model item takes the file's UID. The old UID is forgotten so that any earlier row
      // under it is erased, and the new UID is taken off forgotten_ in case it was put there
      // earlier in this run.
      model_->Rename(*equal, uid);
      unsynced_.erase(*equal);
      Forget(*equal);
      forgotten_.erase(uid);
      Adopt(row, file);
      ++result_.counts.paired;
      return;
    }
    if (Bring(uid, side, file, *text)) {
      Adopt(row, file);
      ++result_.counts.fromVdir;
    }
  }

  void PushUnsynced() {
    for (const std::string& uid : unsynced_) {
      const std::optional<LocalItem> item = model_->Find(uid);
      if (!item) continue;
      const Side side = SideOf(item->text.kind);
      if (!Enabled(side)) continue;
      // A new item's file is named after its UID, for example "abc" gives "abc.ics".
      StateRow row = NewRow(uid, uid + Extension(side));
      WriteItem(*item, row, side, "");
      rows_[uid] = row;
    }
  }

  // Every file this run changes, records first, as journal entries.
  std::vector<JournalEntry> Journal() {
    std::vector<JournalEntry> entries;
    // Flush fixes the records' final layout here, before SaveRows reads item locations from the
    // model. Paths are made absolute so that replaying the journal does not depend on the working
    // directory.
    for (const RecordFileBytes& file : ChangedRecordFiles(data_, model_->Flush())) {
      entries.push_back({std::filesystem::absolute(platform::DataPath(file.name)).string(), "",
                         false, file.bytes, exchange::BytesHash(file.bytes), file.readHash});
    }
    for (const PendingWrite& write : writes_) {
      const auto found = byName_[write.side].find(write.name);
      // previous is the file's hash as read in this run, or empty for a file that did not exist.
      const std::string previous = found == byName_[write.side].end() ? "" : found->second->hash;
      const bool remove = write.bytes.empty();
      entries.push_back(
          {std::filesystem::absolute(std::filesystem::path(directory_[write.side]) / write.name)
               .string(),
           write.uid, remove, write.bytes, remove ? "" : exchange::BytesHash(write.bytes),
           previous});
    }
    return entries;
  }

  // Location, row count and day are refreshed from the model, which may have moved items, and only
  // rows that differ from before are written.
  bool SaveRows(const std::vector<StateRow>& before, std::string& error) {
    std::map<std::string, const StateRow*> old;
    for (const StateRow& row : before) old[row.uid] = &row;
    for (auto& [uid, row] : rows_) {
      const std::optional<LocalItem> item = model_->Find(uid);
      if (!item) {
        // An export's name for an item deleted before it was ever synced.
        if (row.file.empty()) forgotten_.insert(uid);
        continue;
      }
      row.where = item->where;
      row.rows = static_cast<int>(item->text.lines.size());
      row.dayKey = item->dayKey;
      const auto was = old.find(uid);
      if ((was == old.end() || !(*was->second == row)) && !state_.Put(row, error)) return false;
    }
    for (const std::string& uid : forgotten_) {
      const auto kept = rows_.find(uid);
      // Erased when the row is gone, or when it was kept only as a name with no file.
      if ((kept == rows_.end() || kept->second.file.empty()) && !state_.Erase(uid, error)) {
        return false;
      }
    }
    return true;
  }

  // The new state and the journal of the files in one commit; then the files; then the journal
  // is cleared.
  bool Save(const std::vector<StateRow>& before, std::string& error) {
    // The journal is built before SaveRows because building it flushes the model, so the locations
    // saved are the final ones.
    const std::vector<JournalEntry> entries = Journal();
    if (!SaveRows(before, error)) return false;
    for (const JournalEntry& entry : entries) {
      if (!state_.AddJournal(entry, error)) return false;
    }
    if (!state_.Commit(error)) return false;
    // With no files to write, no second transaction is opened.
    if (entries.empty()) return true;
    // Files are written only after the commit, and the journal is cleared in a fresh transaction.
    // If writing stops partway, the journal stays and the next Run finishes it through
    // FinishStoppedRun.
    return WriteJournalFiles(entries, error) && state_.Begin(kStateWaitMs, error) &&
           state_.ClearJournal(error) && state_.Commit(error);
  }

  StateDb& state_;
  SyncResult& result_;
  std::vector<std::string>& notes_;
  std::string directory_[2];
  LocalData data_;
  std::vector<VdirFile> files_[2];
  std::map<std::string, VdirFile*> byName_[2];
  std::set<std::string> claimed_[2];
  std::map<std::string, StateRow> rows_;
  std::optional<RecordModel> model_;
  std::set<std::string> unsynced_;
  std::multimap<std::string, std::string> byContent_;  // unsynced items by content hash
  std::set<std::string> forgotten_;
  std::vector<PendingWrite> writes_;
};

}  // namespace

bool SyncOnce(const VdirPaths& paths, StateDb& state, SyncResult& result, std::string& error) {
  SyncRun run(paths, state, result);
  if (run.Run(error)) return true;
  // Any open transaction is undone, so a failed run leaves no state rows or journal entries. No
  // file is written before Save's first commit.
  state.Rollback();
  return false;
}

}  // namespace syncing
