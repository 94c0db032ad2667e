/*
 * At start-up, shows the body of record 0 of Hnote.dat as a framed popup, and only when some byte
 * of that body is non-zero. The body checked is read from store::CurrentPage after the record is
 * read. The popup beeps three times and waits for one input, and that input's key is cleared so
 * the main screen does not take it as a command.
 */
#include "app/note_popup.h"

#include <algorithm>

#include "modules/notes/notes.h"
#include "platform/display/graphics.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "store/record_file.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace app {

using platform::OutTextXY;
using platform::SetColor;
using ui::FillPanel;
using ui::kSolidFill;

void NotePopup() {
  store::PageFile.OpenFile("Hnote.dat");
  store::PageFile.ReadRecord(0);
  store::PageFile.CloseFile();
  const auto& body = store::CurrentPage.body;
  // An all-zero note shows nothing and leaves the screen untouched.
  if (std::all_of(std::begin(body), std::end(body), [](uint8_t c) { return c == 0; })) return;

  FillPanel(0, 0, 650, 350, shell::ConfigSettings.backgroundPenColor,
            shell::ConfigSettings.backgroundColor, shell::livePattern);
  FillPanel(60, 50, 580, 60, 0, 2, kSolidFill);
  SetColor(0);
  platform::Rectangle(59, 49, 580, 59);
  FillPanel(60, 60, 580, 300, 0, 7, kSolidFill);
  // The black panels below and to the right of the white page form its shadow.
  FillPanel(65, 302, 590, 312, 0, 0, kSolidFill);
  FillPanel(581, 65, 595, 312, 0, 0, kSolidFill);
  FillPanel(235, 25, 418, 37, 0, 0, kSolidFill);
  FillPanel(230, 20, 410, 32, 0, 3, kSolidFill);
  SetColor(7);
  OutTextXY(180, 325, "Press any key or click mouse button");
  SetColor(0);
  OutTextXY(230, 23, "      JUST A NOTE");
  notes::DrawNoteText();
  for (int i = 0; i < 3; ++i) ui::Beep();
  ui::WaitForInput();
  ui::InputEvent.keyChar = 0;
}

}  // namespace app
