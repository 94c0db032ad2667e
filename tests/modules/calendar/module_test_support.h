#pragma once
// Shared by the calendar, planner and note tests: settings and record files to start from, and
// screens to look at.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/graphics.h"
#include "shell/settings.h"
#include "support/temp_data_dir.h"

namespace module_tests {

using testsupport::TempDataDir;

inline constexpr size_t kPageSize = 1582;
inline constexpr size_t kDayPlanSize = 1458;
inline constexpr size_t kBodyOffset = 81;

// Colours that differ from each other and from the defaults, so a pixel tells who drew it.
inline constexpr int kPageColor = 3;
inline constexpr int kPageTextColor = 14;

// The cell of a day of March 1993, which starts on a Monday.
inline int MarchX(int day) { return 152 + 48 * (day % 7); }
inline int MarchY(int day) { return 120 + 24 * (day / 7); }

// hpim.cfg of the default settings with the page colours above, changed further by `change`.
void WriteSettingsFile(const TempDataDir& dir,
                       const std::function<void(shell::Settings&)>& change = {});

// A page record: the title, then `body` from position 1 on.
std::vector<uint8_t> PageBytes(std::string_view title, std::string_view body = {});
// A day plan record with the given first lines.
std::vector<uint8_t> DayPlanBytes(std::string_view key, std::vector<std::string> lines = {});
std::vector<uint8_t> Records(std::initializer_list<std::vector<uint8_t>> records);
// `count` free page records (all zero).
std::vector<uint8_t> FreePages(size_t count);

// Fields of record n of a file.
std::string PageTitle(const std::vector<uint8_t>& file, size_t n);
// Body positions from `first` on, `length` of them.
std::string PageBody(const std::vector<uint8_t>& file, size_t n, size_t first, size_t length);
std::string DayPlanKey(const std::vector<uint8_t>& file, size_t n);
std::string PlanLine(const std::vector<uint8_t>& file, size_t n, int row);

// A script line that takes a screenshot into dir, and reading it back.
std::string ScreenshotLine(const TempDataDir& dir, const std::string& name);
platform::Framebuffer Screenshot(const TempDataDir& dir, const std::string& name);

// Whether every pixel that text's 8 x 8 glyphs set at (x, y) has `color`; characters are
// `advance` pixels apart (the page grids of 9-pixel cells draw them one by one).
bool TextShown(const platform::Framebuffer& screen, int x, int y, std::string_view text, int color,
               int advance = 8);
// Whether the rectangle, both corners included, is all `color`.
bool AreaIs(const platform::Framebuffer& screen, int x1, int y1, int x2, int y2, int color);
int PixelAt(const platform::Framebuffer& screen, int x, int y);

}  // namespace module_tests
