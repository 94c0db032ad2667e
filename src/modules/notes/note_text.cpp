#include <string_view>

#include "modules/notes/notes.h"
#include "platform/display/graphics.h"
#include "shell/settings.h"
#include "store/io_error.h"
#include "store/record_file.h"

namespace notes {

namespace {
// The note shows body positions 1 to 972: 18 lines of 54 characters.
constexpr int kLines = 18;
constexpr int kColumns = 54;
// The editor's hidden character, never drawn by a whole-page draw.
constexpr uint8_t kHiddenCode = 6;
}  // namespace

void DrawNoteText() {
  store::PageFile.OpenFile("Hnote.dat");
  store::PageFile.ReadRecord(0);
  if (store::TakeIoError() == 0) {
    platform::SetColor(shell::ConfigSettings.pageTextColor);
    for (int line = 0; line < kLines; ++line) {
      for (int column = 0; column < kColumns; ++column) {
        const uint8_t code = store::CurrentPage.body[1 + line * kColumns + column];
        if (code == kHiddenCode) continue;
        const char ch = static_cast<char>(code);
        platform::OutTextXY(72 + 9 * column, 72 + 12 * line, std::string_view(&ch, 1));
      }
    }
  }
  store::PageFile.CloseFile();
  store::TakeIoError();
}

}  // namespace notes
