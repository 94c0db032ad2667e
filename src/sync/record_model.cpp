/*
 * Gives every item in the record files a UID and edits the files in memory by UID. The constructor
 * fills taken_ with all state UIDs, then walks cards, reminders, to-dos, planner hours and
 * appointment pages. It reuses a state row's UID where the row still fits the item's place and
 * day, and draws a new one otherwise; places_ maps each UID to its Location. Add, Replace, Remove,
 * Rename and SplitOff change data_ and the per-kind UID tables together. Appointment pages are
 * held as blocks of rows and go back into data_.appointments only in Flush, which returns the
 * files to write.
 */
#include "sync/record_model.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "exchange/card_fields.h"
#include "exchange/day_key.h"
#include "exchange/page_layout.h"
#include "exchange/record_items.h"
#include "exchange/text_lines.h"
#include "platform/text/text_encoding.h"
#include "store/card_text.h"
#include "store/date_key.h"

namespace syncing {

namespace {

using exchange::kAppointmentLineLength;
using exchange::kAppointmentLines;

// Rows a page body holds at most, beyond the 15 its editor shows.
constexpr size_t kBodyRows = 1500 / kAppointmentLineLength;

// The day as year, month and day digits, zero-padded to four, two and two, used to tell generated
// UIDs apart.
std::string Digits(const platform::Date& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", day.year, day.month, day.day);
  return text;
}

// The keys the code treats as an unused planner record.
bool IsFreePlanKey(const std::string& key) { return key.empty() || key == "XXX"; }

ItemText PageText(const platform::Date& day, const std::vector<std::string>& rows) {
  ItemText text;
  text.kind = ItemKind::kPage;
  text.day = day;
  text.lines = rows;
  return text;
}

// Record text is in CP437, so notes show it decoded and in quotes.
std::string Quoted(const std::string& cp437) { return "\"" + platform::DecodeCp437(cp437) + "\""; }

}  // namespace

RecordModel::RecordModel(LocalData& data, const std::vector<StateRow>& state,
                         std::set<std::string>& taken, std::vector<std::string>& notes)
    : data_(data), taken_(taken) {
  // Every UID the state knows is reserved before any new one is drawn, so NewUid cannot hand out a
  // UID the state holds for some other item.
  for (const StateRow& row : state) taken_.insert(row.uid);
  ReadCards(state);
  ReadEntries(ItemKind::kReminder, state, notes);
  ReadEntries(ItemKind::kTodo, state, notes);
  ReadHours(state, notes);
  // Pages come last: they only take state rows whose UID no earlier kind has claimed.
  ReadPages(state, notes);
}

std::string RecordModel::NewUid(const std::string& base) {
  std::string uid = base;
  // Tries the base, then base-2, base-3 and so on. With "a" and "a-2" taken, the result is "a-3".
  // The result is reserved at once, so two calls never return the same UID.
  for (int n = 2; taken_.contains(uid); ++n) uid = base + "-" + std::to_string(n);
  taken_.insert(uid);
  return uid;
}

// A later Index of the same UID overwrites its place.
void RecordModel::Index(const std::string& uid, const Location& where) { places_[uid] = where; }

std::string RecordModel::Known(const std::map<std::tuple<int, int, int>, const StateRow*>& places,
                               const Location& where, const std::string& dayKey) const {
  // A state row lends its UID only for the same kind, record and part, and only while the item's
  // day key matches the row's. A UID that is already indexed is not given out twice.
  const auto found = places.find({static_cast<int>(where.kind), where.record, where.part});
  if (found == places.end() || found->second->dayKey != dayKey) return {};
  return places_.contains(found->second->uid) ? std::string() : found->second->uid;
}

namespace {
std::map<std::tuple<int, int, int>, const StateRow*> PlacesOf(const std::vector<StateRow>& state,
                                                              ItemKind kind) {
  std::map<std::tuple<int, int, int>, const StateRow*> places;
  for (const StateRow& row : state) {
    if (row.where.kind == kind) {
      // Keyed by kind, record and part; should two rows share a place, the later one wins.
      places[{static_cast<int>(kind), row.where.record, row.where.part}] = &row;
    }
  }
  return places;
}
}  // namespace

void RecordModel::ReadCards(const std::vector<StateRow>& state) {
  const auto places = PlacesOf(state, ItemKind::kCard);
  // One slot per card. Free cards keep an empty UID and are not indexed.
  cardUids_.assign(data_.cards.size(), "");
  for (size_t n = 0; n < data_.cards.size(); ++n) {
    if (exchange::IsFreeCard(data_.cards[n])) continue;
    const Location where{ItemKind::kCard, static_cast<int>(n), 0};
    std::string uid = Known(places, where, "");
    if (uid.empty()) uid = NewUid("velmaro-card-" + std::to_string(n));
    cardUids_[n] = uid;
    Index(uid, where);
  }
}

std::vector<store::PageRecord>& RecordModel::Entries(ItemKind kind) {
  return kind == ItemKind::kReminder ? data_.reminders : data_.todos;
}

std::string& RecordModel::EntryUid(ItemKind kind, int record) {
  // The index is not checked: record must be below the size of the table, which ReadEntries sets
  // to kListEntries.
  return (kind == ItemKind::kReminder ? reminderUids_ : todoUids_)[record];
}

void RecordModel::ReadEntries(ItemKind kind, const std::vector<StateRow>& state,
                              std::vector<std::string>& notes) {
  const auto places = PlacesOf(state, kind);
  std::vector<store::PageRecord>& entries = Entries(kind);
  // The lists show fifteen entries; a file the program made has sixteen records.
  if (entries.size() < exchange::kListEntries + 1) entries.resize(exchange::kListEntries + 1);
  (kind == ItemKind::kReminder ? reminderUids_ : todoUids_).assign(exchange::kListEntries, "");
  const std::string base = kind == ItemKind::kReminder ? "velmaro-reminder-" : "velmaro-todo-";
  // Only the first kListEntries records are walked. The record past them is kept but never given a
  // UID.
  for (size_t n = 0; n < exchange::kListEntries; ++n) {
    if (exchange::IsBlankEntry(entries[n])) continue;
    // A reminder whose day is not a valid date gets no UID and so stays out of Items. Since it is
    // not blank, Add will not reuse its slot either.
    if (kind == ItemKind::kReminder &&
        !platform::IsValidDate(exchange::EntryItem(kind, entries[n]).day)) {
      notes.push_back("HREMIND.DAT entry " + std::to_string(n + 1) + ": " +
                      Quoted(entries[n].title.Text()) + " names no day of the year; left out");
      continue;
    }
    const Location where{kind, static_cast<int>(n), 0};
    std::string uid = Known(places, where, "");
    if (uid.empty()) uid = NewUid(base + std::to_string(n));
    EntryUid(kind, static_cast<int>(n)) = uid;
    Index(uid, where);
  }
}

void RecordModel::ReadHours(const std::vector<StateRow>& state, std::vector<std::string>& notes) {
  const auto places = PlacesOf(state, ItemKind::kHour);
  for (size_t n = 0; n < data_.plans.size(); ++n) {
    const store::DayPlanRecord& plan = data_.plans[n];
    const std::string key = plan.dateKey.Text();
    // Free records ("", "XXX") and deleted ones (" ") belong to no day.
    if (IsFreePlanKey(key) || exchange::Trim(key).empty()) continue;
    // A key that yields no day is reported, and its rows stay unindexed.
    const auto day = exchange::DayOfKey(key);
    if (!day) {
      notes.push_back("HDAILY.dat record " + std::to_string(n + 1) + ": " + Quoted(key) +
                      " names no day; left out");
      continue;
    }
    for (int row = 0; row < exchange::kPlannerRows; ++row) {
      // Only rows with text beyond blanks are items. Each row is its own item, with the plan
      // record as record and the row as part.
      if (exchange::Trim(plan.planLines[row].Text()).empty()) continue;
      const Location where{ItemKind::kHour, static_cast<int>(n), row};
      std::string uid = Known(places, where, key);
      if (uid.empty()) {
        // A generated hour UID carries the record, the day's digits and the clock hour, which is
        // the start hour plus the row.
        uid = NewUid("velmaro-hour-" + std::to_string(n) + "-" + Digits(*day) + "-" +
                     std::to_string(data_.settings.plannerStartHour + row));
      }
      hourUids_[{static_cast<int>(n), row}] = uid;
      Index(uid, where);
    }
  }
}

// The page's rows split among the segments the state knows: those whose rows still stand at
// the page's start or end are as they were; the rows between go to the first segment between,
// and the others between are gone. Rows no known segment takes form a new one.
std::vector<RecordModel::Block> RecordModel::Segments(const std::string& key,
                                                      const std::vector<std::string>& rows,
                                                      std::vector<const StateRow*> known) const {
  // Callers pass only keys that DayOfKey accepted, so the dereference holds.
  const platform::Date day = *exchange::DayOfKey(key);
  std::vector<Block> blocks;
  const auto total =
      std::accumulate(known.begin(), known.end(), size_t{0},
                      [](size_t sum, const StateRow* row) { return sum + row->rows; });
  const auto slice = [&rows](size_t from, size_t count) {
    return std::vector<std::string>(rows.begin() + from, rows.begin() + from + count);
  };
  // When the known segments' row counts add up to the page's rows exactly, the segments are taken
  // as they were and split in order without comparing contents.
  if (total == rows.size()) {
    size_t from = 0;
    for (const StateRow* row : known) {
      blocks.push_back({row->uid, slice(from, row->rows)});
      from += row->rows;
    }
    return blocks;
  }
  // A segment stands unchanged where the content hash of its rows at that offset equals the hash
  // the state recorded for it.
  const auto same = [&](size_t from, const StateRow* row) {
    return exchange::ContentHash(PageText(day, slice(from, row->rows))) == row->localHash;
  };
  size_t head = 0;
  size_t front = 0;
  // Matches known segments from the page's start while each fits and hashes the same; front ends
  // as the number of rows they cover.
  while (head < known.size() && front + known[head]->rows <= rows.size() &&
         same(front, known[head])) {
    front += known[head++]->rows;
  }
  size_t tail = known.size();
  size_t back = rows.size();
  // Then matches from the end, never reaching back past the segments matched at the start; back
  // ends as the first row they cover.
  while (tail > head && back >= front + known[tail - 1]->rows &&
         same(back - known[tail - 1]->rows, known[tail - 1])) {
    back -= known[--tail]->rows;
  }
  size_t from = 0;
  for (size_t n = 0; n < head; ++n) {
    blocks.push_back({known[n]->uid, slice(from, known[n]->rows)});
    from += known[n]->rows;
  }
  // For example, segments of 2 and 3 rows on a 6-row page that are both unchanged at the ends give
  // front 2 and back 3. The one row between forms a new block with an empty UID, since no segment
  // is left between them.
  std::vector<std::string> middle = slice(front, back - front);
  while (!middle.empty() && middle.back().empty()) middle.pop_back();
  // The rows between go to the first unmatched segment, and the other unmatched segments get no
  // block, so they drop out. Trailing empty rows are stripped first, so an all-empty middle yields
  // no block.
  if (head < tail) {
    if (!middle.empty()) blocks.push_back({known[head]->uid, middle});
  } else if (!middle.empty()) {
    blocks.push_back({"", middle});
  }
  for (size_t n = tail; n < known.size(); ++n) {
    blocks.push_back({known[n]->uid, slice(back, known[n]->rows)});
    back += known[n]->rows;
  }
  return blocks;
}

void RecordModel::ReadPages(const std::vector<StateRow>& state, std::vector<std::string>& notes) {
  std::map<int, std::vector<const StateRow*>> segments;
  // Page state rows are grouped by record and sorted by part, so the segments come in page order.
  for (const StateRow& row : state) {
    if (row.where.kind == ItemKind::kPage) segments[row.where.record].push_back(&row);
  }
  for (auto& [record, rows] : segments) {
    std::sort(rows.begin(), rows.end(),
              [](const StateRow* a, const StateRow* b) { return a->where.part < b->where.part; });
  }
  for (size_t n = 0; n < data_.appointments.size(); ++n) {
    const std::string key = data_.appointments[n].title.Text();
    if (key.empty()) continue;  // a free record
    const auto day = exchange::DayOfKey(key);
    if (!day) {
      notes.push_back("HAPPOINT.dat record " + std::to_string(n + 1) + ": " + Quoted(key) +
                      " names no day; left out");
      continue;
    }
    std::vector<const StateRow*> known;
    for (const StateRow* row : segments[static_cast<int>(n)]) {
      // Only rows for the same day whose UID is not already claimed are passed to Segments.
      if (row->dayKey == key && !places_.contains(row->uid)) known.push_back(row);
    }
    Page page{key, Segments(key, exchange::PageRows(data_.appointments[n], kAppointmentLineLength),
                            known)};
    std::vector<Block> kept;
    for (Block& block : page.blocks) {
      if (!block.rows.empty()) kept.push_back(std::move(block));  // else its segment was deleted
    }
    // A page without text is still the day's page: one item, the first it was known as.
    if (kept.empty()) kept.push_back({known.empty() ? "" : known.front()->uid, {}});
    for (Block& block : kept) {
      if (block.uid.empty()) {
        // A new UID's suffix is the block's index, with none for the first; for example, record
        // 4's third block ends in -2 after the day's digits.
        const size_t index = &block - kept.data();
        const std::string part = index == 0 ? "" : "-" + std::to_string(index);
        block.uid = NewUid("velmaro-page-" + std::to_string(n) + "-" + Digits(*day) + part);
      }
      // All blocks of a page are indexed at part 0, so Find locates a block within its page by its
      // UID.
      Index(block.uid, {ItemKind::kPage, static_cast<int>(n), 0});
    }
    page.blocks = std::move(kept);
    // emplace keeps the first record seen for a day key when two records share that key.
    pageRecords_.emplace(key, static_cast<int>(n));
    pages_[static_cast<int>(n)] = std::move(page);
  }
}

LocalItem RecordModel::HourItem(const std::string& uid, const Location& where) const {
  const store::DayPlanRecord& plan = data_.plans[where.record];
  ItemText text;
  text.kind = ItemKind::kHour;
  text.day = *exchange::DayOfKey(plan.dateKey.Text());
  // The hour is rebuilt from the row: row 3 with a start hour of 8 is hour 11.
  text.hour = data_.settings.plannerStartHour + where.part;
  text.title = exchange::TrimRight(plan.planLines[where.part].Text());
  return {uid, where, text, plan.dateKey.Text()};
}

std::vector<LocalItem> RecordModel::Items() const {
  std::vector<LocalItem> items;
  // The order is cards, reminders, to-dos, hours by record and row, then pages by record with one
  // item per block. Page items carry the block's index as their part.
  items.reserve(places_.size());
  for (size_t n = 0; n < cardUids_.size(); ++n) {
    if (cardUids_[n].empty()) continue;
    items.push_back({cardUids_[n],
                     {ItemKind::kCard, static_cast<int>(n), 0},
                     exchange::CardItem(data_.cards[n]),
                     ""});
  }
  for (ItemKind kind : {ItemKind::kReminder, ItemKind::kTodo}) {
    const auto& uids = kind == ItemKind::kReminder ? reminderUids_ : todoUids_;
    const auto& entries = kind == ItemKind::kReminder ? data_.reminders : data_.todos;
    for (size_t n = 0; n < uids.size(); ++n) {
      if (uids[n].empty()) continue;
      items.push_back(
          {uids[n], {kind, static_cast<int>(n), 0}, exchange::EntryItem(kind, entries[n]), ""});
    }
  }
  for (const auto& [place, uid] : hourUids_) {
    items.push_back(HourItem(uid, {ItemKind::kHour, place.first, place.second}));
  }
  for (const auto& [record, page] : pages_) {
    const platform::Date day = *exchange::DayOfKey(page.key);
    for (size_t n = 0; n < page.blocks.size(); ++n) {
      items.push_back({page.blocks[n].uid,
                       {ItemKind::kPage, record, static_cast<int>(n)},
                       PageText(day, page.blocks[n].rows),
                       page.key});
    }
  }
  return items;
}

std::optional<LocalItem> RecordModel::Find(const std::string& uid) const {
  const auto place = places_.find(uid);
  if (place == places_.end()) return std::nullopt;
  const Location& where = place->second;
  switch (where.kind) {
    case ItemKind::kCard:
      return LocalItem{uid, where, exchange::CardItem(data_.cards[where.record]), ""};
    case ItemKind::kReminder:
    case ItemKind::kTodo: {
      const auto& entries = where.kind == ItemKind::kReminder ? data_.reminders : data_.todos;
      return LocalItem{uid, where, exchange::EntryItem(where.kind, entries[where.record]), ""};
    }
    case ItemKind::kHour:
      return HourItem(uid, where);
    case ItemKind::kPage: {
      // A page UID's place holds only the record, so its block is searched for by UID.
      const Page& page = pages_.at(where.record);
      for (size_t n = 0; n < page.blocks.size(); ++n) {
        if (page.blocks[n].uid != uid) continue;
        return LocalItem{uid,
                         {ItemKind::kPage, where.record, static_cast<int>(n)},
                         PageText(*exchange::DayOfKey(page.key), page.blocks[n].rows),
                         page.key};
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void RecordModel::Remove(const std::string& uid) {
  const auto place = places_.find(uid);
  // An unknown UID is ignored.
  if (place == places_.end()) return;
  const Location where = place->second;
  places_.erase(place);
  switch (where.kind) {
    case ItemKind::kCard:
      store::EmptyCard(data_.cards[where.record]);
      cardUids_[where.record].clear();
      changed_.cards = true;
      break;
    case ItemKind::kReminder:
    case ItemKind::kTodo:
      exchange::DeleteEntry(where.kind, Entries(where.kind)[where.record]);
      EntryUid(where.kind, where.record).clear();
      (where.kind == ItemKind::kReminder ? changed_.reminders : changed_.todos) = true;
      break;
    case ItemKind::kHour:
      // Only the hour's row is emptied; the plan record keeps its day key.
      store::SetCardField(data_.plans[where.record].planLines[where.part].bytes, "");
      hourUids_.erase({where.record, where.part});
      changed_.plans = true;
      break;
    case ItemKind::kPage: {
      // Here the page only loses the block. The record is rewritten, or cleared when no block is
      // left, in Flush.
      std::vector<Block>& blocks = pages_[where.record].blocks;
      std::erase_if(blocks, [&uid](const Block& block) { return block.uid == uid; });
      changedPages_.insert(where.record);
      break;
    }
  }
}

// The free rows left on the record's page, not counting the block of except. The result is
// negative when the blocks already hold more than kAppointmentLines rows.
int RecordModel::PageRoom(int record, const std::string& except) const {
  int used = 0;
  for (const Block& block : pages_.at(record).blocks) {
    if (block.uid != except) used += static_cast<int>(block.rows.size());
  }
  return static_cast<int>(kAppointmentLines) - used;
}

namespace {
std::vector<std::string> CutRows(const std::vector<std::string>& rows, int room,
                                 const std::string& where, std::vector<std::string>& notes) {
  // Rows beyond room are dropped, and a note says so.
  if (static_cast<int>(rows.size()) <= room) return rows;
  notes.push_back(where + ": the day's appointment page has room for " + std::to_string(room) +
                  " more rows; the rest is cut");
  return std::vector<std::string>(rows.begin(), rows.begin() + room);
}
}  // namespace

Placement RecordModel::Replace(const std::string& uid, const ItemText& text,
                               const std::string& where, std::vector<std::string>& notes) {
  const std::optional<LocalItem> now = Find(uid);
  // A UID that is not placed yet is added as a new item.
  if (!now) return Add(uid, text, where, notes);
  const Location& at = now->where;
  // An item stays where it is only when its kind is unchanged and, for an hour, its day and hour,
  // or, for a page, its day. Anything else is moved by removing it and adding it again under the
  // same UID.
  const bool samePlace = now->text.kind == text.kind &&
                         (text.kind != ItemKind::kHour ||
                          (now->text.day == text.day && now->text.hour == text.hour)) &&
                         (text.kind != ItemKind::kPage || now->text.day == text.day);
  if (!samePlace) {
    Remove(uid);
    return Add(uid, text, where, notes);
  }
  switch (text.kind) {
    case ItemKind::kCard:
      exchange::StoreCard(data_.cards[at.record], text);
      changed_.cards = true;
      break;
    case ItemKind::kReminder:
    case ItemKind::kTodo:
      exchange::StoreEntry(Entries(text.kind)[at.record], text);
      (text.kind == ItemKind::kReminder ? changed_.reminders : changed_.todos) = true;
      break;
    case ItemKind::kHour:
      store::SetCardField(data_.plans[at.record].planLines[at.part].bytes, text.title);
      changed_.plans = true;
      break;
    case ItemKind::kPage: {
      // The replaced block may use all the rows the other blocks leave, and it keeps at least one
      // even on a full page.
      const int room = std::max(1, PageRoom(at.record, uid));
      pages_[at.record].blocks[at.part].rows = CutRows(text.lines, room, where, notes);
      changedPages_.insert(at.record);
      break;
    }
  }
  return Placement::kPlaced;
}

Placement RecordModel::Add(const std::string& uid, const ItemText& text, const std::string& where,
                           std::vector<std::string>& notes) {
  switch (text.kind) {
    case ItemKind::kCard: {
      // The phone book's Add: the first free card, or a new one behind the last.
      size_t n = 0;
      // Looks for the first card that is free and owned by no UID. A card emptied by Remove
      // qualifies again.
      while (n < data_.cards.size() &&
             (!exchange::IsFreeCard(data_.cards[n]) || !cardUids_[n].empty())) {
        ++n;
      }
      if (n == data_.cards.size()) {
        data_.cards.push_back({});
        cardUids_.push_back("");
      }
      exchange::StoreCard(data_.cards[n], text);
      cardUids_[n] = uid;
      Index(uid, {ItemKind::kCard, static_cast<int>(n), 0});
      changed_.cards = true;
      return Placement::kPlaced;
    }
    case ItemKind::kReminder:
    case ItemKind::kTodo: {
      std::vector<store::PageRecord>& entries = Entries(text.kind);
      // Only the shown entries are searched, and a slot needs both no owner and a blank record.
      for (size_t n = 0; n < exchange::kListEntries; ++n) {
        std::string& owner = EntryUid(text.kind, static_cast<int>(n));
        if (!owner.empty() || !exchange::IsBlankEntry(entries[n])) continue;
        exchange::StoreEntry(entries[n], text);
        owner = uid;
        Index(uid, {text.kind, static_cast<int>(n), 0});
        (text.kind == ItemKind::kReminder ? changed_.reminders : changed_.todos) = true;
        return Placement::kPlaced;
      }
      notes.push_back(where + ": all " + std::to_string(exchange::kListEntries) +
                      (text.kind == ItemKind::kReminder ? " reminders" : " to-do items") +
                      " are in use; not brought in");
      return Placement::kNoRoom;
    }
    case ItemKind::kHour: {
      const std::string key = store::DateKey(text.day);
      // The same row rule as in ReadHours: the hour minus the first planner hour.
      const int row = text.hour - data_.settings.plannerStartHour;
      auto plan = std::find_if(data_.plans.begin(), data_.plans.end(),
                               [&key](const auto& p) { return p.dateKey.Equals(key); });
      if (plan != data_.plans.end()) {
        const int record = static_cast<int>(plan - data_.plans.begin());
        // A row counts as taken when a UID owns it or it holds any text, even text that is only
        // blanks, which ReadHours skips.
        if (hourUids_.contains({record, row}) || !plan->planLines[row].Text().empty()) {
          return Placement::kHourTaken;
        }
      } else {
        // The calendar's new planner page: the first free record, or one behind the last.
        plan = std::find_if(data_.plans.begin(), data_.plans.end(),
                            [](const auto& p) { return IsFreePlanKey(p.dateKey.Text()); });
        // When no record is free, one is appended behind the last.
        if (plan == data_.plans.end()) plan = data_.plans.insert(data_.plans.end(), {});
        *plan = {};
        plan->dateKey.Assign(key);
      }
      const int record = static_cast<int>(plan - data_.plans.begin());
      store::SetCardField(plan->planLines[row].bytes, text.title);
      hourUids_[{record, row}] = uid;
      Index(uid, {ItemKind::kHour, record, row});
      changed_.plans = true;
      return Placement::kPlaced;
    }
    case ItemKind::kPage: {
      const std::string key = store::DateKey(text.day);
      const auto known = pageRecords_.find(key);
      const auto page = known == pageRecords_.end() ? pages_.end() : pages_.find(known->second);
      int record;
      // A day that already has a page gets one more block behind its others. Otherwise the records
      // are searched downward from usedFrom_. With five records, usedFrom_ at five or more, and
      // records 3 and 4 in use, record 2 is taken and usedFrom_ becomes 2, so the next search
      // starts at record 1.
      if (page != pages_.end()) {
        record = page->first;
        const int room = PageRoom(record, "");
        if (room <= 0) {
          notes.push_back(where + ": the appointment page of " + key + " is full; not brought in");
          return Placement::kNoRoom;
        }
        page->second.blocks.push_back({uid, CutRows(text.lines, room, where, notes)});
      } else {
        // The calendar's Add: the highest-numbered free record, or one behind the last.
        int free = static_cast<int>(std::min(usedFrom_, data_.appointments.size())) - 1;
        while (free >= 0 && !data_.appointments[free].title.Text().empty()) --free;
        // Every record from free on is in use now; when none was free, every one.
        usedFrom_ = std::max(free, 0);
        if (free < 0) {
          free = static_cast<int>(data_.appointments.size());
          data_.appointments.push_back({});
        }
        record = free;
        // The record is zeroed before the key is set, so no old body survives in it.
        std::memset(&data_.appointments[record], 0, sizeof(store::PageRecord));
        data_.appointments[record].title.Assign(key);
        pages_[record] = {key, {{uid, CutRows(text.lines, kAppointmentLines, where, notes)}}};
        pageRecords_[key] = record;
      }
      Index(uid, {ItemKind::kPage, record, 0});
      changedPages_.insert(record);
      return Placement::kPlaced;
    }
  }
  // Reached only for a kind value outside the cases above.
  return Placement::kNoRoom;
}

void RecordModel::Rename(const std::string& from, const std::string& to) {
  const auto place = places_.find(from);
  // Nothing happens for an unknown UID or for a rename to the same UID.
  if (place == places_.end() || from == to) return;
  const Location where = place->second;
  places_.erase(place);
  places_[to] = where;
  // The new UID is reserved, so NewUid will not hand it out.
  taken_.insert(to);
  switch (where.kind) {
    case ItemKind::kCard:
      cardUids_[where.record] = to;
      break;
    case ItemKind::kReminder:
    case ItemKind::kTodo:
      EntryUid(where.kind, where.record) = to;
      break;
    case ItemKind::kHour:
      hourUids_[{where.record, where.part}] = to;
      break;
    case ItemKind::kPage:
      for (Block& block : pages_[where.record].blocks) {
        if (block.uid == from) block.uid = to;
      }
      break;
  }
}

std::optional<std::string> RecordModel::SplitOff(const platform::Date& day,
                                                 const std::vector<std::string>& rows,
                                                 std::set<std::string>& unsynced) {
  const std::string key = store::DateKey(day);
  for (auto& [record, page] : pages_) {
    if (page.key != key) continue;
    for (size_t n = 0; n < page.blocks.size(); ++n) {
      // This is a copy, since the block is erased from the vector below.
      const Block block = page.blocks[n];
      // Only blocks whose UID is in unsynced are split, and empty rows never match.
      if (!unsynced.contains(block.uid) || rows.empty()) continue;
      const auto found =
          std::search(block.rows.begin(), block.rows.end(), rows.begin(), rows.end());
      if (found == block.rows.end()) continue;
      // A block made of exactly these rows keeps its UID and is not split.
      if (block.rows.size() == rows.size()) return block.uid;
      const std::vector<std::string> before(block.rows.begin(), found);
      const std::vector<std::string> after(found + static_cast<long>(rows.size()),
                                           block.rows.end());
      std::vector<Block> pieces;
      if (!before.empty()) pieces.push_back({block.uid, before});
      // For example, a block A with rows x, y, z matched at y gives A with x, a new UID drawn from
      // A with y, and another with z. Matched at x, it gives A with x and a new UID with y and z.
      // Every piece is indexed and marked unsynced.
      const std::string matched = before.empty() ? block.uid : NewUid(block.uid);
      pieces.push_back({matched, rows});
      if (!after.empty()) pieces.push_back({NewUid(block.uid), after});
      page.blocks.erase(page.blocks.begin() + static_cast<long>(n));
      page.blocks.insert(page.blocks.begin() + static_cast<long>(n), pieces.begin(), pieces.end());
      for (const Block& piece : pieces) {
        Index(piece.uid, {ItemKind::kPage, record, 0});
        unsynced.insert(piece.uid);
      }
      return matched;
    }
  }
  return std::nullopt;
}

void RecordModel::ForgetPage(int record) {
  // The key is copied before the page is erased.
  const std::string key = pages_[record].key;
  pages_.erase(record);
  // A usedFrom_ of SIZE_MAX is left alone. Otherwise it is raised past this record, so the next
  // new page's downward search can reach the freed record again.
  if (usedFrom_ != SIZE_MAX) usedFrom_ = std::max(usedFrom_, static_cast<size_t>(record) + 1);
  const auto known = pageRecords_.find(key);
  // The day's lookup moves to another record with the same key, if there is one, but only when it
  // pointed at this record.
  if (known == pageRecords_.end() || known->second != record) return;
  pageRecords_.erase(known);
  const auto other = std::find_if(pages_.begin(), pages_.end(),
                                  [&key](const auto& entry) { return entry.second.key == key; });
  if (other != pages_.end()) pageRecords_[key] = other->first;
}

ChangedFiles RecordModel::Flush() {
  // Each changed page is written back. Its blocks' rows are joined in order into the record body,
  // or the record is cleared when no block is left.
  for (int record : changedPages_) {
    store::PageRecord& record_ = data_.appointments[record];
    const Page& page = pages_[record];
    if (page.blocks.empty()) {
      // The calendar's Delete: an empty title and an all-zero body.
      std::memset(&record_, 0, sizeof record_);
      ForgetPage(record);
    } else {
      std::vector<std::string> rows;
      for (const Block& block : page.blocks)
        rows.insert(rows.end(), block.rows.begin(), block.rows.end());
      exchange::FillBody(record_, rows, kAppointmentLineLength, kBodyRows);
    }
    changed_.appointments = true;
  }
  // The changed pages are cleared once written, so a second Flush does not rewrite them; changed_
  // itself is not reset.
  changedPages_.clear();
  return changed_;
}

}  // namespace syncing
