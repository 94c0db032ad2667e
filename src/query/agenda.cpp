/*
 * Builds the per-day agenda from the planner, appointment and reminder records. Agenda turns the
 * span into dates and day keys, then finds each key's first planner and appointment record in one
 * pass per file. For each day it then gathers the planner rows that are not blank, the appointment
 * lines with text and the reminders whose title date matches. Text stays in code page 437 for
 * trimming and matching and becomes UTF-8 only when stored.
 */
#include "query/agenda.h"

#include <algorithm>
#include <unordered_map>

#include "exchange/page_layout.h"
#include "exchange/record_items.h"
#include "exchange/text_lines.h"
#include "platform/text/text_encoding.h"
#include "store/date_key.h"
#include "store/planner_hours.h"
#include "store/reminder_date.h"

namespace query {

namespace {

// The first record of each wanted key, by the records' titles or day keys.
template <typename Record, typename KeyOf>
std::unordered_map<std::string, const Record*> FirstRecords(const std::vector<Record>& records,
                                                            std::vector<std::string> keys,
                                                            KeyOf keyOf) {
  std::unordered_map<std::string, const Record*> found;
  // Every wanted key starts unresolved; a repeated key is kept once, so missing counts distinct
  // keys.
  for (std::string& key : keys) found.emplace(std::move(key), nullptr);
  size_t missing = found.size();
  for (const Record& record : records) {
    // The scan ends as soon as every key has its record.
    if (missing == 0) break;
    const auto entry = found.find(keyOf(record).Text());
    // Only the first matching record counts; later records with the same key are passed over.
    if (entry != found.end() && entry->second == nullptr) {
      entry->second = &record;
      --missing;
    }
  }
  // The pointers point into records, so the map is only usable while that vector lives.
  return found;
}

std::vector<AgendaHour> HoursOf(const store::DayPlanRecord& plan, const platform::Date& day,
                                int startHour) {
  const auto labels = store::PlannerHourLabels(startHour);
  std::vector<AgendaHour> hours;
  for (int row = 0; row < store::kPlannerRows; ++row) {
    const std::string text = exchange::TrimRight(plan.planLines[row].Text());
    // Rows of blanks only are left out; trimming works on the code page 437 bytes, before
    // decoding.
    if (exchange::Trim(text).empty()) continue;
    const store::PlannerHourLabel& label = labels[row];
    // startHour + row can pass 23, and HourOf then puts the start on the next day.
    hours.push_back({row, HourOf(day, startHour + row),
                     label.clock + " " + std::string(label.period), platform::DecodeCp437(text)});
  }
  return hours;
}

std::vector<std::string> LinesWithText(const store::PageRecord& page) {
  std::vector<std::string> lines = exchange::PageLines(page, exchange::kAppointmentLineLength);
  std::erase_if(lines, [](const std::string& line) { return exchange::Trim(line).empty(); });
  return lines;
}

std::vector<AgendaReminder> RemindersOn(const std::vector<store::PageRecord>& reminders,
                                        const platform::Date& day) {
  std::vector<AgendaReminder> found;
  // Only the first kListEntries reminder records are looked at.
  const size_t entries = std::min(reminders.size(), exchange::kListEntries);
  for (size_t n = 0; n < entries; ++n) {
    const std::string title = reminders[n].title.Text();
    // Only month and day are compared, so a reminder falls on that date in every year.
    if (store::ReminderDate(title) != store::MonthDay{day.month, day.day}) continue;
    found.push_back({static_cast<int>(n + 1), platform::DecodeCp437(exchange::TrimRight(title)),
                     exchange::PageLines(reminders[n], exchange::kBookLineLength)});
  }
  return found;
}

}  // namespace

std::vector<AgendaDay> Agenda(const AgendaSources& sources, const platform::Date& from, int days) {
  std::vector<platform::Date> dates;
  std::vector<std::string> keys;
  // With days of zero or less no dates are made and the agenda is empty.
  for (int n = 0; n < days; ++n) {
    dates.push_back(AddDays(from, n));
    keys.push_back(store::DateKey(dates.back()));
  }
  const auto plans = FirstRecords(
      sources.planner, keys, [](const store::DayPlanRecord& r) -> auto& { return r.dateKey; });
  const auto pages = FirstRecords(
      sources.appointments, keys, [](const store::PageRecord& r) -> auto& { return r.title; });
  std::vector<AgendaDay> agenda;
  for (size_t n = 0; n < dates.size(); ++n) {
    AgendaDay day{dates[n], {}, {}, {}};
    // at cannot throw here, because FirstRecords put every key into both maps, with null where no
    // record was found.
    if (const auto* plan = plans.at(keys[n])) {
      day.hours = HoursOf(*plan, day.date, sources.plannerStartHour);
    }
    if (const auto* page = pages.at(keys[n])) day.pageLines = LinesWithText(*page);
    // Reminders are scanned afresh for each day.
    day.reminders = RemindersOn(sources.reminders, day.date);
    agenda.push_back(std::move(day));
  }
  return agenda;
}

}  // namespace query
