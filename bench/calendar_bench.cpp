// Times the calendar with 10,000 records in the appointment file and in the planner file.
#include "calendar_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "modules/calendar/calendar.h"
#include "modules/calendar/calendar_keys.h"
#include "modules/calendar/calendar_screen.h"
#include "modules/calendar/month_grid.h"
#include "platform/backends/headless_backend.h"
#include "platform/display/graphics.h"
#include "platform/files/files.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/clock.h"
#include "store/date_key.h"
#include "store/records.h"

namespace {

// Count of records written to each of the two files. At one record per day, 10,000 days is about
// 27.4 years, so the appointment file runs from 1980 into 2007 and the planner file from 1985 into
// 2012. Both ranges cover March 1993, the month the clock below is set to.
constexpr int kRecords = 10000;

// Milliseconds of the median call: a reload reads whole files, so a few calls are enough and the
// median keeps one slow call from counting.
double MedianMilliseconds(const std::function<void()>& call, int calls) {
  std::vector<double> times;
  for (int i = 0; i < calls; ++i) {
    const auto start = std::chrono::steady_clock::now();
    call();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  // nth_element only moves the middle value into place, with no full sort, which is enough for a
  // median.
  std::nth_element(times.begin(), times.begin() + calls / 2, times.end());
  return times[calls / 2];
}

// One record per day from `first` on, so every day of the drawn month carries a mark.
template <typename Record, typename SetKey>
std::vector<uint8_t> RecordsOfDays(platform::Date first, SetKey setKey) {
  std::vector<uint8_t> file;
  file.reserve(kRecords * sizeof(Record));
  platform::Date day = first;
  for (int i = 0; i < kRecords; ++i) {
    // Value-initialising zero-fills the record, so the only field that differs from record to
    // record is the key that setKey writes.
    Record record{};
    setKey(record, store::DateKey(day));
    // The record's raw bytes are appended, so the file's layout is the in-memory layout of Record.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    file.insert(file.end(), bytes, bytes + sizeof(record));
    // Rolls over to the next month and year. For example, 1980-01-31 goes to day 32, which is past
    // 31, so it becomes 1980-02-01; 1980-12-31 becomes 1981-01-01.
    if (++day.day > platform::DaysInMonth(day.year, day.month)) {
      day.day = 1;
      if (++day.month > 12) {
        day.month = 1;
        ++day.year;
      }
    }
  }
  return file;
}

std::filesystem::path MakeDataDirectory() {
  // A random number in the name keeps separate runs out of each other's directory.
  // create_directories throws if the directory cannot be made.
  std::random_device random;
  auto path = std::filesystem::temp_directory_path() /
              ("velmaro-calendar-bench-" + std::to_string(random()));
  std::filesystem::create_directories(path);
  return path;
}

void Report(const char* name, double value, const char* unit) {
  std::printf("%s\t%.2f\t%s\n", name, value, unit);
}

}  // namespace

void RunCalendarBench() {
  const std::filesystem::path directory = MakeDataDirectory();
  // The data directory is set before the files are written and before anything reads them.
  platform::SetDataDirectory(directory.string());
  // Appointments carry their date key in the title; day plans carry it in dateKey.
  platform::WriteDataFile("HAPPOINT.dat",
                          RecordsOfDays<store::PageRecord>(
                              {1980, 1, 1}, [](auto& r, auto key) { r.title.Assign(key); }));
  platform::WriteDataFile("HDAILY.dat",
                          RecordsOfDays<store::DayPlanRecord>(
                              {1985, 1, 1}, [](auto& r, auto key) { r.dateKey.Assign(key); }));
  // The backend is given no scripted actions, because the timed calls only load and draw.
  platform::SetBackend(platform::CreateHeadlessBackend({}));
  platform::StartClock(platform::Date{1993, 3, 5}, platform::TimeOfDay{10, 0, 0, 0});
  platform::ResetGraphics();

  // ReloadCalendarKeys reads both whole files, so it gets only 21 calls against 201 for the
  // drawing calls.
  Report("ReloadCalendarKeys, 10,000 + 10,000 records",
         MedianMilliseconds(calendar::ReloadCalendarKeys, 21), "ms");
  // The median is in milliseconds, so it is multiplied by 1000 to report microseconds.
  Report("Month frame and days, every day marked",
         MedianMilliseconds(calendar::GridRedraw, 201) * 1000, "us");
  Report("Whole calendar screen, every day marked",
         MedianMilliseconds(calendar::FullCalendarRedraw, 201) * 1000, "us");

  // Clears the calendar's loaded state before the files it came from are deleted.
  calendar::ResetCalendarState();
  std::filesystem::remove_all(directory);
}
