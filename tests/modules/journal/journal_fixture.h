#pragma once
// Page books on disk and the journal module run on the headless backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/graphics.h"
#include "store/records.h"
#include "support/temp_data_dir.h"

namespace journal_test {

// Colours that differ from each other and from black, so a pixel tells who drew it.
constexpr int kPageColor = 3;
constexpr int kPageTextColor = 14;
constexpr int kTitleBarColor = 7;

// A page with the given title and texts placed at body positions.
store::PageRecord MakePage(std::string_view title,
                           const std::vector<std::pair<int, std::string>>& texts = {});
std::vector<uint8_t> PageBytes(const store::PageRecord& page);

// Whether text stands at (x, y) in color: every pixel of its glyphs in that colour and no other
// pixel of its cells.
bool TextShown(const platform::Framebuffer& screen, int x, int y, std::string_view text, int color);

class JournalTest : public ::testing::Test {
 protected:
  void WriteBook(std::string_view file, const std::vector<store::PageRecord>& pages) const;
  // The file's pages, one byte vector each, and a torn tail as a last shorter entry.
  std::vector<std::vector<uint8_t>> ReadBook(std::string_view file) const;

  // Runs the module on file with the script; returns the number of beeps.
  int Run(std::string_view file, const std::string& script);

  // A script line that keeps the screen as it is at the next wait, and that screen.
  std::string Shot(int number) const;
  platform::Framebuffer LoadShot(int number) const;

  testsupport::TempDataDir dir;
};

}  // namespace journal_test
