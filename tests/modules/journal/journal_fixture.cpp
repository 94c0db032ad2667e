/*
 * Helpers for the journal tests. They build page records as raw bytes, write and read book files
 * in the fixture's temporary directory, run the journal loop headlessly with fixed colours, and
 * compare screenshots with reference text drawn on the live framebuffer, which is then restored.
 * Shot and LoadShot share the name "shotN.png", so the number given to LoadShot must match the
 * number passed to Shot for the same screen.
 */
#include "modules/journal/journal_fixture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "modules/journal/journal.h"
#include "platform/runtime/host.h"
#include "shell/screen_checks.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/headless_session.h"
#include "ui/input_event.h"

namespace journal_test {

store::PageRecord MakePage(std::string_view title,
                           const std::vector<std::pair<int, std::string>>& texts) {
  // The record is value-initialised, so every body byte without a text stays zero.
  store::PageRecord page{};
  page.title.Assign(title);
  for (const auto& [position, text] : texts) {
    // Texts go in list order, and a later one overwrites an earlier one wherever they overlap.
    std::copy(text.begin(), text.end(), page.body + position);
  }
  return page;
}

std::vector<uint8_t> PageBytes(const store::PageRecord& page) {
  // A page on disk is exactly the record's bytes, so comparing these with file contents checks
  // every field, padding included.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&page);
  return {bytes, bytes + sizeof(page)};
}

bool TextShown(const platform::Framebuffer& screen, int x, int y, std::string_view text,
               int color) {
  const platform::Framebuffer saved = platform::Pixels();
  const int width = platform::TextWidth(text);
  constexpr int kHeight = 8;
  constexpr int kInk = 15;
  // The box is first filled in colour 0, so afterwards ink 15 marks exactly the pixels of the
  // glyphs.
  platform::SetFillStyle(1, 0);
  platform::Bar(x, y, x + width - 1, y + kHeight - 1);
  platform::SetColor(kInk);
  platform::OutTextXY(x, y, text);
  bool shown = true;
  for (int row = y; row < y + kHeight; ++row) {
    for (int column = x; column < x + width; ++column) {
      const bool ink = platform::GetPixel(column, row) == kInk;
      // Glyph pixels must be colour on screen, and every other pixel in the width x 8 box must be
      // some other colour.
      if (ink != (screen[row * platform::kScreenWidth + column] == color)) shown = false;
    }
  }
  platform::Pixels() = saved;
  return shown;
}

void JournalTest::WriteBook(std::string_view file,
                            const std::vector<store::PageRecord>& pages) const {
  std::vector<uint8_t> bytes;
  for (const store::PageRecord& page : pages) {
    const std::vector<uint8_t> one = PageBytes(page);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  dir.WriteFile(file, bytes);
}

std::vector<std::vector<uint8_t>> JournalTest::ReadBook(std::string_view file) const {
  const std::vector<uint8_t> bytes = dir.ReadFile(file);
  std::vector<std::vector<uint8_t>> pages;
  constexpr size_t kSize = sizeof(store::PageRecord);
  // A file whose size is not a multiple of the record size ends in one shorter entry; an empty
  // file yields no pages.
  for (size_t at = 0; at < bytes.size(); at += kSize) {
    pages.emplace_back(bytes.begin() + at, bytes.begin() + std::min(at + kSize, bytes.size()));
  }
  return pages;
}

int JournalTest::Run(std::string_view file, const std::string& script) {
  testsupport::StartHeadless(script);
  // The settings are reset after StartHeadless and before the loop, so the module draws with the
  // fixture's three colours.
  shell::ConfigSettings = shell::DefaultSettings();
  shell::ConfigSettings.pageColor = kPageColor;
  shell::ConfigSettings.pageTextColor = kPageTextColor;
  shell::ConfigSettings.titleBarColor = kTitleBarColor;
  shell::livePattern = 1;
  ui::ResetMouse();
  const int tonesBefore = platform::ToneCount();
  journal::JournalLoop(file);
  // ToneCount accumulates across runs, so only the difference counts the beeps of this run.
  return platform::ToneCount() - tonesBefore;
}

std::string JournalTest::Shot(int number) const {
  return "screenshot " + dir.PathOf("shot" + std::to_string(number) + ".png").string() + "\n";
}

platform::Framebuffer JournalTest::LoadShot(int number) const {
  auto shot =
      shell_tests::ReadScreenshot(dir.PathOf("shot" + std::to_string(number) + ".png").string());
  // A missing screenshot throws, which fails the test instead of comparing an empty screen.
  if (!shot) throw std::runtime_error("screenshot " + std::to_string(number) + " missing");
  return *shot;
}

}  // namespace journal_test
