#pragma once
// Page files, settings and screen checks for the tests of the reminder and to-do lists.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/graphics.h"
#include "platform/runtime/clock.h"

namespace list_tests {

constexpr size_t kRecordSize = 1582;
constexpr size_t kTitleSize = 81;

struct Entry {
  std::string title;
  std::string body;  // from body position 1 on
};

// A page file of `records` records: the entries first, the rest empty.
std::vector<uint8_t> PageFileBytes(const std::vector<Entry>& entries, int records = 16);
std::vector<uint8_t> RecordOf(const std::vector<uint8_t>& file, int n);
// The title as the length byte says.
std::string TitleOf(const std::vector<uint8_t>& file, int n);
std::string BodyTextOf(const std::vector<uint8_t>& file, int n, int length);

// The 17 lines of hpim.cfg: the default settings with these two values.
std::string SettingsText(int startupPopups, int pattern = 9);

// A headless session in which the module code is called directly: default settings, a solid
// desktop, the mouse present.
void StartSession(const std::string& script, platform::Date date = {1993, 3, 5});

// Whether (x, y) shows text in colour over a plain background, pixel for pixel.
bool ShowsText(int x, int y, std::string_view text, int color, int background);

// The number of tones played while action runs.
int BeepsDuring(const std::function<void()>& action);

}  // namespace list_tests
