/*
 * Helpers shared by the module tests. They write a settings file into the temporary data
 * directory. They build raw page and day plan records by copying value-initialised store structs
 * byte for byte, and read fields back out of file bytes at fixed offsets. They also read
 * screenshots and compare pixels with 8 x 8 font glyphs.
 */
#include "module_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/display/font_data.h"
#include "platform/files/files.h"
#include "shell/screen_checks.h"
#include "store/io_error.h"
#include "store/records.h"
#include "store/short_string.h"

namespace module_tests {

// Settings go through the global shell::ConfigSettings, because WriteSettings takes no argument.
// The ASSERT on the data directory returns from this helper only, so a caller continues unless it
// checks for a fatal failure.
void WriteSettingsFile(const TempDataDir& dir,
                       const std::function<void(shell::Settings&)>& change) {
  shell::Settings settings = shell::DefaultSettings();
  settings.pageColor = kPageColor;
  settings.pageTextColor = kPageTextColor;
  if (change) change(settings);
  shell::ConfigSettings = settings;
  store::TakeIoError();
  ASSERT_EQ(platform::DataDirectory(), dir.Path().string());
  shell::WriteSettings();
}

// The value-initialised record leaves unset bytes at zero, including body position 0. At most 1500
// body characters are copied, starting at position 1.
std::vector<uint8_t> PageBytes(std::string_view title, std::string_view body) {
  store::PageRecord record{};
  record.title.Assign(title);
  std::copy_n(body.begin(), std::min<size_t>(body.size(), 1500), record.body + 1);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
  return {bytes, bytes + sizeof(record)};
}

// Lines past the 17th are dropped; rows not given stay all zero.
std::vector<uint8_t> DayPlanBytes(std::string_view key, std::vector<std::string> lines) {
  store::DayPlanRecord record{};
  record.dateKey.Assign(key);
  for (size_t row = 0; row < lines.size() && row < 17; ++row)
    record.planLines[row].Assign(lines[row]);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
  return {bytes, bytes + sizeof(record)};
}

std::vector<uint8_t> Records(std::initializer_list<std::vector<uint8_t>> records) {
  std::vector<uint8_t> file;
  for (const auto& record : records) file.insert(file.end(), record.begin(), record.end());
  return file;
}

std::vector<uint8_t> FreePages(size_t count) { return std::vector<uint8_t>(count * kPageSize, 0); }

namespace {
// Every text field read here is an 81-byte short string. If the file is too short to hold it,
// "<missing>" comes back instead of an exception, so a comparison just fails.
std::string FieldText(const std::vector<uint8_t>& file, size_t offset) {
  if (offset + 81 > file.size()) return "<missing>";
  return store::ShortStringText(std::span(file.data() + offset, 81));
}
}  // namespace

// For example, the title of record 1 is read at offset 1582.
std::string PageTitle(const std::vector<uint8_t>& file, size_t n) {
  return FieldText(file, n * kPageSize);
}

// The body starts 81 bytes into a page record, so n = 1 and first = 10 start at 1582 + 81 + 10 =
// 1673.
std::string PageBody(const std::vector<uint8_t>& file, size_t n, size_t first, size_t length) {
  const size_t start = n * kPageSize + kBodyOffset + first;
  if (start + length > file.size()) return "<missing>";
  return std::string(file.begin() + static_cast<long>(start),
                     file.begin() + static_cast<long>(start + length));
}

std::string DayPlanKey(const std::vector<uint8_t>& file, size_t n) {
  return FieldText(file, n * kDayPlanSize);
}

std::string PlanLine(const std::vector<uint8_t>& file, size_t n, int row) {
  // After the 81-byte key, each plan row takes 81 bytes: row 2 of record 1 starts at 1458 + 81 +
  // 162 = 1701.
  return FieldText(file, n * kDayPlanSize + 81 + 81 * static_cast<size_t>(row));
}

std::string ScreenshotLine(const TempDataDir& dir, const std::string& name) {
  return "screenshot " + dir.PathOf(name).string() + "\n";
}

// A missing or unreadable screenshot adds a non-fatal failure and returns a default-constructed
// framebuffer.
platform::Framebuffer Screenshot(const TempDataDir& dir, const std::string& name) {
  auto screen = shell_tests::ReadScreenshot(dir.PathOf(name).string());
  if (!screen) {
    ADD_FAILURE() << "no screenshot " << name;
    return {};
  }
  return *screen;
}

int PixelAt(const platform::Framebuffer& screen, int x, int y) {
  // The framebuffer is row-major with kScreenWidth bytes per row.
  return screen[static_cast<size_t>(y * platform::kScreenWidth + x)];
}

// For the glyph of each character, column 0 is bit 0x80 of each row byte. Every set bit must show
// `color`. At least one unset bit must show something else, otherwise the area is solid and the
// result is false; for the same reason, empty text gives false.
bool TextShown(const platform::Framebuffer& screen, int x, int y, std::string_view text, int color,
               int advance) {
  // A solid area of the colour is no text: some pixel between the strokes must differ.
  bool background = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = platform::kFont8x8[static_cast<uint8_t>(text[i])];
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        const bool set = (rows[row] & (0x80 >> column)) != 0;
        const int pixel = PixelAt(screen, x + advance * static_cast<int>(i) + column, y + row);
        if (set && pixel != color) return false;
        if (!set && pixel != color) background = true;
      }
    }
  }
  return background;
}

// Both ranges are inclusive, so (x, y, x, y) checks one pixel.
bool AreaIs(const platform::Framebuffer& screen, int x1, int y1, int x2, int y2, int color) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (PixelAt(screen, x, y) != color) return false;
    }
  }
  return true;
}

}  // namespace module_tests
