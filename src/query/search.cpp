/*
 * Searches the organiser's data files for one text, one file at a time, in a fixed order: journal,
 * infobase, the first note, appointments, planner, reminders, to-do and phone cards. Each file
 * goes through EachRecord, which reads it with VisitForQuery and hands each record to a per-file
 * lambda that appends hits to hits_. Page bodies are scanned with NextMatch on the raw body, and
 * each match is mapped to a row. Titles, planner lines and card fields are tested whole with
 * ContainsText. Searcher keeps references to the text, settings and notes, so it lives only for
 * one Search call.
 */
#include "query/search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "exchange/day_key.h"
#include "exchange/page_layout.h"
#include "exchange/record_items.h"
#include "exchange/text_lines.h"
#include "platform/text/text_encoding.h"
#include "query/calendar_days.h"
#include "query/data_files.h"
#include "store/planner_hours.h"
#include "store/text_match.h"

namespace query {

namespace {

class Searcher {
 public:
  Searcher(std::string_view text, const exchange::DataSettings& settings,
           std::vector<std::string>& notes)
      : text_(text), settings_(settings), notes_(notes) {}

  std::vector<SearchHit> Run() {
    Book(Place::kJournal, kJournalFile, kEveryRecord);
    Book(Place::kInfobase, kInfobaseFile, kEveryRecord);
    // A limit of 1 means only the note file's first record is searched.
    Book(Place::kNote, kNoteFile, 1);
    Appointments();
    Planner();
    Entries(Place::kReminders, kReminderFile);
    Entries(Place::kTodo, kTodoFile);
    Cards();
    return std::move(hits_);
  }

 private:
  // Used as "no limit": record numbers never reach it.
  static constexpr size_t kEveryRecord = SIZE_MAX;

  // Hands the first limit records of file to look, numbered from 1; hits from a file that
  // fails part way are dropped, as a file that cannot be read adds none.
  template <typename Record, typename Look>
  void EachRecord(std::string_view file, size_t limit, Look look) {
    // Remembers where this file's hits begin, so a read that fails part way can cut them back off.
    const size_t kept = hits_.size();
    const bool read = VisitForQuery<Record>(file, notes_, [&](int32_t n, const Record& record) {
      // n counts from 0, so with a limit of 1 only record 0 reaches look, and it is reported as
      // number 1.
      if (static_cast<size_t>(n) >= limit) return true;
      look(static_cast<int>(n + 1), record);
      return false;
    });
    if (!read) hits_.resize(kept);
  }

  // The rows of the body where a hit starts, from 0; a hit at position 0, before the first
  // row, counts for it.
  std::vector<size_t> RowsWithHits(const store::PageRecord& page, size_t lineLength) const {
    std::vector<size_t> rows;
    for (int p = store::NextMatch(page.body, 0, text_); p >= 0;
         p = store::NextMatch(page.body, p + 1, text_)) {
      // The row is (p - 1) / lineLength. With a line length of 60, positions 0 to 60 give row 0,
      // and 61 to 120 give row 1.
      const size_t row = p == 0 ? 0 : (static_cast<size_t>(p) - 1) / lineLength;
      // Matches come in rising order, so the rows do not decrease, and comparing with the last row
      // is enough to record each row once.
      if (rows.empty() || rows.back() != row) rows.push_back(row);
    }
    return rows;
  }

  // A hit for each row of the body where text starts. day() names the page's day, asked only
  // when there is a hit.
  template <typename DayOf>
  void Body(const store::PageRecord& page, size_t lineLength, Place place, int number, DayOf day) {
    const std::vector<size_t> rows = RowsWithHits(page, lineLength);
    if (rows.empty()) return;
    // Asked once per page and only after a hit, so pages without hits never have their day key
    // decoded.
    const std::string dayName = day();
    const std::vector<std::string> lines = exchange::PageLines(page, lineLength);
    for (const size_t row : rows) {
      // Line numbers are reported from 1. A row past the lines PageLines returned gets empty text.
      hits_.push_back({place, number, dayName, static_cast<int>(row + 1), "",
                       row < lines.size() ? lines[row] : ""});
    }
  }

  void Body(const store::PageRecord& page, size_t lineLength, Place place, int number) {
    // Journal, infobase, note and list pages carry no day, so their hits have an empty day.
    Body(page, lineLength, place, number, [] { return std::string(); });
  }

  bool Holds(std::string_view characters) const { return store::ContainsText(characters, text_); }

  void Book(Place place, std::string_view file, size_t limit) {
    EachRecord<store::PageRecord>(file, limit, [&](int number, const store::PageRecord& page) {
      Body(page, exchange::kBookLineLength, place, number);
    });
  }

  static std::string DayOf(const std::string& key) {
    const std::optional<platform::Date> day = exchange::DayOfKey(key);
    // A key that DayOfKey cannot read as a date is reported as its own text, decoded from code
    // page 437.
    return day ? IsoDate(*day) : platform::DecodeCp437(key);
  }

  void Appointments() {
    EachRecord<store::PageRecord>(
        kAppointmentFile, kEveryRecord, [&](int number, const store::PageRecord& page) {
          Body(page, exchange::kAppointmentLineLength, Place::kAppointments, number,
               [&] { return DayOf(page.title.Text()); });
        });
  }

  void Planner() {
    // Labels are indexed by planner row and are computed once from the configured start hour.
    const auto labels = store::PlannerHourLabels(settings_.plannerStartHour);
    EachRecord<store::DayPlanRecord>(
        kPlannerFile, kEveryRecord, [&](int number, const store::DayPlanRecord& plan) {
          for (int row = 0; row < store::kPlannerRows; ++row) {
            const std::string_view line = plan.planLines[row].View();
            if (!Holds(line)) continue;
            // The line is matched in its stored encoding and decoded to UTF-8 only for the hit.
            hits_.push_back({Place::kPlanner, number, DayOf(plan.dateKey.Text()), row + 1,
                             labels[row].clock + " " + std::string(labels[row].period),
                             platform::DecodeCp437(exchange::TrimRight(std::string(line)))});
          }
        });
  }

  void Entries(Place place, std::string_view file) {
    EachRecord<store::PageRecord>(
        file, exchange::kListEntries, [&](int number, const store::PageRecord& entry) {
          const std::string title = entry.title.Text();
          if (Holds(title)) {
            hits_.push_back(
                {place, number, "", 0, "", platform::DecodeCp437(exchange::TrimRight(title))});
          }
          Body(entry, exchange::kBookLineLength, place, number);
        });
  }

  void Cards() {
    const auto& labels = exchange::ColumnNames(settings_.kind);
    EachRecord<store::PhoneCard>(
        kPhoneFile, kEveryRecord, [&](int number, const store::PhoneCard& card) {
          const auto fields = store::CardFields(card);
          for (size_t f = 0; f < fields.size(); ++f) {
            const std::string line = store::ShortStringText(fields[f]);
            if (!Holds(line)) continue;
            hits_.push_back({Place::kPhone, number, "", static_cast<int>(f + 1),
                             std::string(labels[std::min(f, exchange::kCardLines)]),
                             platform::DecodeCp437(exchange::TrimRight(line))});
          }
        });
  }

  std::string_view text_;
  const exchange::DataSettings& settings_;
  std::vector<std::string>& notes_;
  std::vector<SearchHit> hits_;
};

}  // namespace

std::string_view PlaceName(Place place) {
  // The names follow the order of the Place enumerators, which the cast below relies on.
  static constexpr std::array<std::string_view, 8> kNames = {
      "journal", "infobase", "note", "appointments", "planner", "reminders", "todo", "phone"};
  return kNames[static_cast<size_t>(place)];
}

std::vector<SearchHit> Search(std::string_view text, const exchange::DataSettings& settings,
                              std::vector<std::string>& notes) {
  // File failures go into notes through EachRecord, and those files add no hits.
  return Searcher(text, settings, notes).Run();
}

}  // namespace query
