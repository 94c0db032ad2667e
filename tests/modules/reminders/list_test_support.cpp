/*
 * Builds and reads back page files of fixed kRecordSize records. In each record, byte 0 holds the
 * title length, the title starts at byte 1 and the body at byte kTitleSize + 1. It also writes the
 * text form of the settings file, starts headless sessions and checks the framebuffer. ShowsText
 * redraws the expected text over a copy of the screen, compares every pixel, then puts the copy
 * back, so checks never change what the next check sees.
 */
#include "modules/reminders/list_test_support.h"

#include <algorithm>

#include "platform/runtime/host.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/headless_session.h"
#include "ui/input_event.h"

namespace list_tests {

std::vector<uint8_t> PageFileBytes(const std::vector<Entry>& entries, int records) {
  // Records that no entry fills stay all zero.
  std::vector<uint8_t> file(kRecordSize * records, 0);
  for (size_t n = 0; n < entries.size(); ++n) {
    uint8_t* record = file.data() + n * kRecordSize;
    const Entry& entry = entries[n];
    record[0] = static_cast<uint8_t>(entry.title.size());
    std::copy(entry.title.begin(), entry.title.end(), record + 1);
    std::copy(entry.body.begin(), entry.body.end(), record + kTitleSize + 1);
  }
  return file;
}

std::vector<uint8_t> RecordOf(const std::vector<uint8_t>& file, int n) {
  // A file too short to hold record n yields an empty vector, which the readers report as "(no
  // record)".
  if (file.size() < (n + 1) * kRecordSize) return {};
  return {file.begin() + n * kRecordSize, file.begin() + (n + 1) * kRecordSize};
}

std::string TitleOf(const std::vector<uint8_t>& file, int n) {
  const std::vector<uint8_t> record = RecordOf(file, n);
  if (record.empty()) return "(no record)";
  // At most 80 title bytes are taken, whatever the length byte says.
  return {record.begin() + 1, record.begin() + 1 + std::min<int>(record[0], 80)};
}

std::string BodyTextOf(const std::vector<uint8_t>& file, int n, int length) {
  const std::vector<uint8_t> record = RecordOf(file, n);
  if (record.empty()) return "(no record)";
  const auto from = record.begin() + kTitleSize + 1;
  return {from, from + length};
}

std::string SettingsText(int startupPopups, int pattern) {
  return "1\r\n0\r\n\r\n \r\n0\r\n\r\n" + std::to_string(pattern) +
         "\r\n1\r\n0\r\n7\r\n0\r\n7\r\n8\r\n0\r\n" + std::to_string(startupPopups) +
         "\r\n1\r\n6\r\n";
}

void StartSession(const std::string& script, platform::Date date) {
  testsupport::StartHeadless(script, date);
  shell::ConfigSettings = shell::DefaultSettings();
  // These are set after StartHeadless, so they replace whatever settings and pattern the session
  // start left in place.
  shell::livePattern = 1;
  ui::ResetMouse();
}

bool ShowsText(int x, int y, std::string_view text, int color, int background) {
  const platform::Framebuffer shown = platform::Pixels();
  // The compared box is 8 pixels per character wide and 8 pixels high. For example, "ESC" at x 5
  // covers columns 5 to 28.
  const int right = x + 8 * static_cast<int>(text.size()) - 1;
  platform::SetFillStyle(1, background);
  platform::Bar(x, y, right, y + 7);
  platform::SetColor(color);
  platform::OutTextXY(x, y, text);
  bool same = true;
  for (int row = y; row <= y + 7; ++row) {
    for (int column = x; column <= right; ++column) {
      same =
          same && platform::GetPixel(column, row) == shown[row * platform::kScreenWidth + column];
    }
  }
  // Puts the saved screen back, undoing the test drawing whether or not the text matched.
  platform::Pixels() = shown;
  return same;
}

int BeepsDuring(const std::function<void()>& action) {
  const int before = platform::ToneCount();
  action();
  // Only tones played while action runs are counted.
  return platform::ToneCount() - before;
}

}  // namespace list_tests
