#include "query/search.h"

#include <algorithm>
#include <array>
#include <optional>

#include "exchange/day_key.h"
#include "exchange/page_layout.h"
#include "exchange/record_items.h"
#include "exchange/text_lines.h"
#include "platform/text/text_encoding.h"
#include "query/calendar_days.h"
#include "store/planner_hours.h"
#include "store/text_match.h"

namespace query {

namespace {

class Searcher {
 public:
  Searcher(const SearchSources& sources, std::string_view text) : sources_(sources), text_(text) {}

  std::vector<SearchHit> Run() {
    Book(Place::kJournal, sources_.journal, sources_.journal.size());
    Book(Place::kInfobase, sources_.infobase, sources_.infobase.size());
    Book(Place::kNote, sources_.note, 1);
    Appointments();
    Planner();
    Entries(Place::kReminders, sources_.reminders);
    Entries(Place::kTodo, sources_.todo);
    Cards();
    return std::move(hits_);
  }

 private:
  // The rows of the body where a hit starts, from 0; a hit at position 0, before the first
  // row, counts for it.
  std::vector<size_t> RowsWithHits(const store::PageRecord& page, size_t lineLength) const {
    std::vector<size_t> rows;
    for (int p = store::NextMatch(page.body, 0, text_); p >= 0;
         p = store::NextMatch(page.body, p + 1, text_)) {
      const size_t row = p == 0 ? 0 : (static_cast<size_t>(p) - 1) / lineLength;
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
    const std::string dayName = day();
    const std::vector<std::string> lines = exchange::PageLines(page, lineLength);
    for (const size_t row : rows) {
      hits_.push_back({place, number, dayName, static_cast<int>(row + 1), "",
                       row < lines.size() ? lines[row] : ""});
    }
  }

  void Body(const store::PageRecord& page, size_t lineLength, Place place, int number) {
    Body(page, lineLength, place, number, [] { return std::string(); });
  }

  bool Holds(const std::string& characters) const { return store::ContainsText(characters, text_); }

  void Book(Place place, const std::vector<store::PageRecord>& pages, size_t count) {
    count = std::min(count, pages.size());
    for (size_t n = 0; n < count; ++n) {
      Body(pages[n], exchange::kBookLineLength, place, static_cast<int>(n + 1));
    }
  }

  static std::string DayOf(const std::string& key) {
    const std::optional<platform::Date> day = exchange::DayOfKey(key);
    return day ? IsoDate(*day) : platform::DecodeCp437(key);
  }

  void Appointments() {
    for (size_t n = 0; n < sources_.appointments.size(); ++n) {
      const store::PageRecord& page = sources_.appointments[n];
      Body(page, exchange::kAppointmentLineLength, Place::kAppointments, static_cast<int>(n + 1),
           [&] { return DayOf(page.title.Text()); });
    }
  }

  void Planner() {
    const auto labels = store::PlannerHourLabels(sources_.plannerStartHour);
    for (size_t n = 0; n < sources_.planner.size(); ++n) {
      const store::DayPlanRecord& plan = sources_.planner[n];
      for (int row = 0; row < store::kPlannerRows; ++row) {
        const std::string line = plan.planLines[row].Text();
        if (!Holds(line)) continue;
        hits_.push_back({Place::kPlanner, static_cast<int>(n + 1), DayOf(plan.dateKey.Text()),
                         row + 1, labels[row].clock + " " + std::string(labels[row].period),
                         platform::DecodeCp437(exchange::TrimRight(line))});
      }
    }
  }

  void Entries(Place place, const std::vector<store::PageRecord>& entries) {
    const size_t count = std::min(entries.size(), exchange::kListEntries);
    for (size_t n = 0; n < count; ++n) {
      const std::string title = entries[n].title.Text();
      const int number = static_cast<int>(n + 1);
      if (Holds(title)) {
        hits_.push_back(
            {place, number, "", 0, "", platform::DecodeCp437(exchange::TrimRight(title))});
      }
      Body(entries[n], exchange::kBookLineLength, place, number);
    }
  }

  void Cards() {
    const auto& labels = exchange::ColumnNames(sources_.kind);
    for (size_t n = 0; n < sources_.cards.size(); ++n) {
      const auto fields = store::CardFields(sources_.cards[n]);
      for (size_t f = 0; f < fields.size(); ++f) {
        const std::string line = store::ShortStringText(fields[f]);
        if (!Holds(line)) continue;
        hits_.push_back({Place::kPhone, static_cast<int>(n + 1), "", static_cast<int>(f + 1),
                         std::string(labels[std::min(f, exchange::kCardLines)]),
                         platform::DecodeCp437(exchange::TrimRight(line))});
      }
    }
  }

  const SearchSources& sources_;
  std::string_view text_;
  std::vector<SearchHit> hits_;
};

}  // namespace

std::string_view PlaceName(Place place) {
  static constexpr std::array<std::string_view, 8> kNames = {
      "journal", "infobase", "note", "appointments", "planner", "reminders", "todo", "phone"};
  return kNames[static_cast<size_t>(place)];
}

std::vector<SearchHit> Search(const SearchSources& sources, std::string_view text) {
  return Searcher(sources, text).Run();
}

}  // namespace query
