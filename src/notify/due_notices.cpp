#include "notify/due_notices.h"

#include <algorithm>

namespace notify {

namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

Schedule DueNotices(const query::AgendaSources& sources, const query::LocalTime& now,
                    int leadMinutes, const std::map<std::string, platform::Date>& sent) {
  Schedule schedule{{}, {query::AddDays(now.date, 1), 0}};
  auto add = [&](Notice notice) {
    if (!sent.contains(notice.key)) schedule.due.push_back(std::move(notice));
  };
  // A planner page's late rows can fall after midnight, and an hour just after midnight is
  // announced the evening before: yesterday's and tomorrow's pages count too.
  const std::vector<query::AgendaDay> days =
      query::Agenda(sources, query::AddDays(now.date, -1), 3);
  const long long lead = leadMinutes * 60LL;
  for (const query::AgendaDay& day : days) {
    if (day.date == now.date) {
      for (const query::AgendaReminder& reminder : day.reminders) {
        add({"reminder " + query::IsoDate(day.date) + " " + std::to_string(reminder.number) + " " +
                 reminder.title,
             reminder.title, JoinLines(reminder.lines)});
      }
    }
    for (const query::AgendaHour& hour : day.hours) {
      const query::LocalTime noticeTime = query::AddSeconds(hour.start, -lead);
      // Without a lead, the notice still has the hour's first minute.
      const query::LocalTime until = std::max(hour.start, query::AddSeconds(noticeTime, 60));
      if (now < noticeTime) {
        schedule.next = std::min(schedule.next, noticeTime);
      } else if (now < until) {
        add({"hour " + query::IsoMinute(hour.start) + " " + hour.text, hour.label, hour.text});
      }
    }
  }
  return schedule;
}

}  // namespace notify
