// Random key sequences against both editors: whatever the keys, they stay inside their text and
// their part of the screen. Run under the sanitizer build to catch stray reads as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "editing/line_input.h"
#include "editing/page_editor.h"
#include "editing_fixture.h"
#include "platform/display/graphics.h"
#include "store/record_file.h"
#include "support/glyphs.h"

namespace editing {
namespace {

using editing_test::CellPicture;
using editing_test::kPageColor;
using editing_test::kPageTextColor;
using editing_test::StartEditing;
using test_support::ScreenPicture;

constexpr uint32_t kSeed = 20240521;
constexpr int kPageSequences = 1500;
constexpr int kLineSequences = 2500;

const std::vector<std::string> kEditingKeys = {
    "Up",     "Down",  "Left",      "Right", "Home", "End", "PgUp",   "PgDn",   "Ins",
    "Del",    "Enter", "Backspace", "Tab",   "F1",   "F2",  "Ctrl+I", "Ctrl+D", "Ctrl+Y",
    "Ctrl+F", "KP0",   "KP1",       "KP2",   "KP3",  "KP4", "KP5",    "KP6",    "KP7",
    "KP8",    "KP9",   "KP.",       "Space", "a",    "Z",   "7",      "Alt+X"};

std::string RandomKeys(std::mt19937& random, const std::vector<std::string>& pool, int maxKeys) {
  std::string line = "key";
  const int count = std::uniform_int_distribution<int>(1, maxKeys)(random);
  for (int i = 0; i < count; ++i) {
    line += " " + pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random)];
  }
  return line + "\n";
}

int Random(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

struct Area {
  int left, top, width, lastLine, firstLine;
  int Bottom() const { return top + lastLine - firstLine; }
};

// The two text areas of the program and random ones, some reaching past position 1500. Each stays
// on the screen and clear of the indicators.
Area RandomArea(std::mt19937& random) {
  switch (Random(random, 0, 3)) {
    case 0:
      return {8, 6, 55, 17, 0};
    case 1:
      return {10, 9, 50, 18, 4};
    default: {
      const int left = Random(random, 0, 20);
      const int width = Random(random, 2, 70 - left);
      const int top = Random(random, 3, 20);
      const int firstLine = Random(random, 0, 5);
      return {left, top, width, firstLine + Random(random, 0, 28 - top), firstLine};
    }
  }
}

struct Box {
  int x1, y1, x2, y2;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
constexpr Box kIndicators{498, 15, 608, 34};

// Pixels drawn (not black, the colour the screen starts with) outside every given box.
int InkOutside(std::initializer_list<Box> boxes) {
  const uint8_t* pixels = platform::Pixels().data();
  int count = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      if (pixels[y * platform::kScreenWidth + x] == 0) continue;
      if (std::none_of(boxes.begin(), boxes.end(),
                       [&](const Box& box) { return box.Holds(x, y); })) {
        ++count;
      }
    }
  }
  return count;
}

// Every pixel of the colour, row by row.
std::vector<std::pair<int, int>> PixelsOf(int color) {
  const uint8_t* pixels = platform::Pixels().data();
  std::vector<std::pair<int, int>> found;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      if (pixels[y * platform::kScreenWidth + x] == color) found.emplace_back(x, y);
    }
  }
  return found;
}

TEST(EditingProperty, EditPageKeepsToItsTextAndItsArea) {
  std::mt19937 random(kSeed);
  for (int run = 0; run < kPageSequences; ++run) {
    const Area area = RandomArea(random);
    const std::string script = RandomKeys(random, kEditingKeys, 40);
    StartEditing(script);
    uint8_t title[81];
    for (uint8_t& b : title) b = static_cast<uint8_t>(Random(random, 0, 255));
    std::memcpy(store::CurrentPage.title.bytes, title, sizeof title);
    store::CurrentPage.body[0] = 0x5A;
    const char alphabet[] = {0, ' ', 6, 'q', 'W', '1'};
    for (int p = 1; p <= 1500; ++p) store::CurrentPage.body[p] = alphabet[Random(random, 0, 5)];

    EditPage(area.left, area.top, area.width, area.lastLine, area.firstLine);

    SCOPED_TRACE("run " + std::to_string(run) + ": " + script);
    ASSERT_EQ(std::memcmp(store::CurrentPage.title.bytes, title, sizeof title), 0);
    ASSERT_EQ(store::CurrentPage.body[0], 0x5A);
    // Cells, the cursor past the line's end and the indicators are all the editor may draw.
    const Box text{9 * area.left, 12 * area.top, 9 * (area.left + area.width - 1) + 9,
                   12 * area.Bottom() + 9};
    ASSERT_EQ(InkOutside({text, kIndicators}), 0);
    // ESC leaves the cursor as one light grey line of 10 pixels under a cursor position.
    const std::vector<std::pair<int, int>> grey = PixelsOf(7);
    ASSERT_EQ(grey.size(), 10u);
    const auto [x, y] = grey.front();
    ASSERT_EQ(grey.back(), std::make_pair(x + 9, y));
    ASSERT_EQ(x % 9, 0);
    ASSERT_GE(x / 9, area.left);
    ASSERT_LE(x / 9, area.left + area.width - 1);
    ASSERT_EQ(y % 12, 8);
    ASSERT_GE(y / 12, area.top);
    ASSERT_LE(y / 12, area.Bottom());
  }
}

const std::vector<std::string> kLineKeys = {
    "Left",      "Right", "Home",  "End",  "Ins",  "Del",  "Backspace", "Tab",
    "F1",        "F5",    "Space", "a",    "Z",    "KP4",  "KP6",       "KP.",
    "KP0",       "KP1",   "KP5",   "x",    "y",    "Left", "Right",     "Del",
    "Backspace", "Up",    "Down",  "PgUp", "PgDn", "KP2",  "KP8",       "Enter"};

TEST(EditingProperty, LineInputKeepsToItsFieldAndItsText) {
  std::mt19937 random(kSeed + 1);
  for (int run = 0; run < kLineSequences; ++run) {
    const int maxLength = Random(random, 0, 79);
    const int column = Random(random, 0, 70 - std::min(maxLength, 70));
    const int y = Random(random, 0, 340);
    std::string initial(Random(random, 0, 80), ' ');
    for (char& ch : initial) ch = static_cast<char>(Random(random, 0, 255));
    // Rare ending keys, so that most sequences edit for a while.
    std::vector<std::string> pool = kLineKeys;
    for (int i = 0; i < 8; ++i) pool.insert(pool.end(), kLineKeys.begin(), kLineKeys.end() - 7);
    const std::string script = RandomKeys(random, pool, 100);
    StartEditing(script);

    // The caller's field: the initial text in maxLength cells.
    std::string entry = initial.substr(0, 80);
    entry.resize(80, ' ');
    for (int i = 0; i < maxLength; ++i) {
      const int x = 8 * (column + i);
      platform::SetFillStyle(1, kPageColor);
      platform::Bar(x, y, x + 7, y + 9);
      platform::SetColor(kPageTextColor);
      platform::OutTextXY(x, y, entry.substr(i, 1));
    }

    LineInput(column, y, maxLength, initial);

    SCOPED_TRACE("run " + std::to_string(run) + ": " + script);
    const int length = EntryText.bytes[0];
    ASSERT_LE(length, std::max(maxLength, 0));
    ASSERT_TRUE((LineInputEndKey != 0) != (LineInputMoveKey != 0));
    // Nothing behind the field's last position changes.
    for (int i = maxLength + 1; i <= 80; ++i) {
      ASSERT_EQ(EntryText.bytes[i], static_cast<uint8_t>(entry[i - 1])) << "position " << i;
    }
    // The cells show the text, cursor removed, and nothing is drawn outside the field.
    for (int i = 1; i <= maxLength; ++i) {
      const int x = 8 * (column + i - 1);
      ASSERT_EQ(ScreenPicture(x, y, 8, 10),
                CellPicture(EntryText.bytes[i], kPageTextColor, kPageColor, 8, 10))
          << "cell " << i;
    }
    ASSERT_EQ(InkOutside({{8 * column, y, 8 * (column + maxLength) + 9, y + 9}}), 0);
  }
}

}  // namespace
}  // namespace editing
