/*
 * Helpers shared by the sync tests. SyncFixture pairs a temporary data directory with a ".vdirs"
 * folder beside it that holds the calendar and contacts vdirs; it runs velmaro-sync against them
 * and removes that folder when it ends. FilesOf snapshots a folder's files with their bytes and
 * modification times, so tests can tell that nothing was rewritten. CalendarItem, ContactCard and
 * Value build and read iCalendar and vCard text, and SeenInRecords sums up the program's records
 * as sorted strings that are compared whole.
 */
#include "sync/sync_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "exchange/exchange_fixture.h"
#include "exchange/page_layout.h"
#include "store/records.h"

namespace sync_tests {

// Lists only the regular files directly in the folder, keyed by file name; subfolders are skipped.
std::map<std::string, FileState> FilesOf(const fs::path& directory) {
  std::map<std::string, FileState> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
        entry.last_write_time()};
  }
  return files;
}

SyncFixture::SyncFixture() {
  // For example, a data directory at /tmp/d gives the root /tmp/d.vdirs.
  root_ = data_.Path().string() + ".vdirs";
  fs::create_directories(Calendar());
  fs::create_directories(Contacts());
}

SyncFixture::~SyncFixture() {
  // The error_code form keeps the destructor from throwing when removal fails.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::vector<std::string> SyncFixture::SyncCommand() const {
  return {VELMARO_SYNC_BINARY, "--data-dir", data_.Path().string(), "--calendar",
          Calendar().string(), "--contacts", Contacts().string()};
}

ChildResult SyncFixture::Sync(const std::vector<std::string>& extra) const {
  std::vector<std::string> command = SyncCommand();
  command.insert(command.end(), extra.begin(), extra.end());
  testsupport::ChildOptions options;
  // TZ=UTC makes converted times independent of the host's time zone.
  options.environment = {{"TZ", "UTC"}};
  return testsupport::RunChild(command, options);
}

namespace {
// The item files, as vdirsyncer, khal and khard see them: a write stopped halfway may leave
// a temporary file of another name beside them.
std::map<std::string, std::string> Texts(const fs::path& directory, const std::string& extension) {
  std::map<std::string, std::string> texts;
  for (const auto& [name, state] : FilesOf(directory)) {
    if (name.ends_with(extension)) texts[name] = state.bytes;
  }
  return texts;
}
}  // namespace

std::map<std::string, std::string> SyncFixture::CalendarFiles() const {
  return Texts(Calendar(), ".ics");
}
std::map<std::string, std::string> SyncFixture::ContactFiles() const {
  return Texts(Contacts(), ".vcf");
}

void SyncFixture::WriteCalendarFile(const std::string& name, const std::string& text) const {
  std::ofstream(Calendar() / name, std::ios::binary) << text;
}

void SyncFixture::WriteContactFile(const std::string& name, const std::string& text) const {
  std::ofstream(Contacts() / name, std::ios::binary) << text;
}

void ExpectQuietRun(const ChildResult& result) {
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_NE(result.errors.find("0 to the vdir, 0 from the vdir, 0 deleted in the vdir, 0 deleted "
                               "here, 0 conflicts"),
            std::string::npos)
      << result.errors;
}

std::string CalendarItem(const std::string& uid, const std::vector<std::string>& lines,
                         const std::string& kind) {
  // DTSTAMP is fixed, so two items built from the same lines are byte-identical.
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\nBEGIN:" + kind +
                     "\r\nUID:" + uid + "\r\nDTSTAMP:20200101T000000Z\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "END:" + kind + "\r\nEND:VCALENDAR\r\n";
}

std::string ContactCard(const std::string& uid, const std::vector<std::string>& lines) {
  std::string text = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid + "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "END:VCARD\r\n";
}

std::string Value(const std::string& text, const std::string& name) {
  std::string unfolded;
  // Unfolds first: a CRLF followed by a space continues the previous line, so "FN:Bo\r\n b"
  // becomes "FN:Bob".
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "\r\n ") == 0) {
      i += 2;
      continue;
    }
    unfolded += text[i];
  }
  size_t start = 0;
  while (start < unfolded.size()) {
    const size_t end = unfolded.find("\r\n", start);
    const std::string line = unfolded.substr(start, end - start);
    const size_t colon = line.find(':');
    const std::string head = line.substr(0, colon);
    // The property name is the text before the first ';', so "DTSTART" matches
    // "DTSTART;VALUE=DATE:19930306" and returns "19930306". A line without a colon never matches,
    // and the first match wins.
    if (colon != std::string::npos && head.substr(0, head.find(';')) == name) {
      return line.substr(colon + 1);
    }
    if (end == std::string::npos) break;
    start = end + 2;
  }
  // Empty when no line has the property.
  return {};
}

std::vector<std::string> SeenInRecords(const TempDataDir& dir) {
  using exchange_tests::Records;
  std::vector<std::string> seen;
  for (const auto& card : exchange_tests::UsedCards(dir)) {
    std::string text = "card:";
    // Every line, even an empty one, is followed by '|', so empty lines show as extra '|'
    // characters.
    for (const std::string& line : card) text += line + "|";
    seen.push_back(text);
  }
  for (const auto& page : Records<store::PageRecord>(dir, "HAPPOINT.dat")) {
    // Pages with an empty title are unused and left out.
    if (page.title.Text().empty()) continue;
    std::string text = "page:" + page.title.Text();
    for (const std::string& row : exchange::PageRows(page, exchange::kAppointmentLineLength)) {
      text += "|" + row;
    }
    seen.push_back(text);
  }
  for (const auto& plan : Records<store::DayPlanRecord>(dir, "HDAILY.dat")) {
    // Each day plan has 17 rows; only the filled ones are listed, with the date key and the row
    // index.
    for (int row = 0; row < 17; ++row) {
      if (!plan.planLines[row].Text().empty()) {
        seen.push_back("hour:" + plan.dateKey.Text() + " " + std::to_string(row) + " " +
                       plan.planLines[row].Text());
      }
    }
  }
  // Sorted so that the comparison ignores record order.
  std::sort(seen.begin(), seen.end());
  return seen;
}

}  // namespace sync_tests
