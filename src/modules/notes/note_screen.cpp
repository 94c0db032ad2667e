/*
 * Runs the single-note screen over record 0 of Hnote.dat. DrawNoteScreen ends by reading the note
 * into store::CurrentPage and drawing it, so the buffer holds the note whenever a command runs.
 * Update edits that buffer and writes it back as record 0. Delete empties the body and writes it.
 * The loop redraws after delete and help, and clears the event on leaving so the caller does not
 * act on the closing key.
 */
#include <algorithm>

#include "components/date_line.h"
#include "components/delete_prompt.h"
#include "editing/page_editor.h"
#include "modules/notes/notes.h"
#include "platform/display/graphics.h"
#include "shell/help.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "store/record_file.h"
#include "ui/hit_test.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace notes {

namespace {
using platform::Line;
using platform::OutTextXY;
using platform::SetColor;
using ui::ClickedIn;
using ui::FillPanel;
using ui::Key;
using ui::kSolidFill;

ui::InputRecord& event = ui::InputEvent;

void DrawNoteScreen() {
  const shell::Settings& settings = shell::ConfigSettings;
  FillPanel(0, 0, 720, 10, 0, settings.titleBarColor, kSolidFill);
  FillPanel(0, 38, 720, 332, settings.backgroundPenColor, settings.backgroundColor,
            shell::livePattern);
  FillPanel(0, 337, 720, 350, 0, settings.titleBarColor, kSolidFill);
  SetColor(0);
  Line(35, 0, 35, 10);
  Line(615, 0, 615, 10);
  Line(20, 335, 20, 350);
  Line(615, 335, 615, 350);

  FillPanel(60, 50, 580, 60, 0, 2, kSolidFill);
  FillPanel(60, 60, 580, 300, 0, settings.pageColor, kSolidFill);
  FillPanel(65, 302, 590, 312, 0, 0, kSolidFill);
  FillPanel(581, 65, 595, 312, 0, 0, kSolidFill);
  platform::Rectangle(59, 49, 581, 61);
  platform::Rectangle(63, 63, 577, 297);

  components::DrawDateLine(500, 2);
  OutTextXY(5, 2, "ESC");
  OutTextXY(250, 2, "   NOTE");
  OutTextXY(50, 340, "BUSINESS VELMARO 4.0");

  FillPanel(0, 14, 720, 34, 0, settings.menuBarColor, kSolidFill);
  ui::PushButton(10, 17, 60, 30, 0, 7, "Help");
  ui::PushButton(80, 17, 140, 30, 0, 7, "Update");
  ui::PushButton(160, 17, 220, 30, 0, 7, "Delete");

  SetColor(0);
  DrawNoteText();
}

// The write result is not checked here.
void WriteNote() {
  store::PageFile.OpenFile("Hnote.dat");
  store::PageFile.WriteRecord(0);
  store::PageFile.CloseFile();
}

// The editor ends on ESC and leaves it in the event, so the note screen closes after an update.
void UpdateNote() {
  // The editor works on the buffer that the last DrawNoteText read.
  editing::EditPage(8, 6, 55, 17, 0);
  WriteNote();
  event.buttons = 0;
}

// The title stays; only the text goes.
void DeleteNote() {
  if (!components::AskToDelete(96, "  DO YOU REALLY WANT TO DELETE THIS RECORD. [Y/N] ? ")) return;
  // This empties the body. The title is not touched.
  std::fill(std::begin(store::CurrentPage.body), std::end(store::CurrentPage.body), 0);
  WriteNote();
}

}  // namespace

void NoteScreen() {
  DrawNoteScreen();
  for (;;) {
    ui::WaitForInput();
    if (Key('u') || ClickedIn(80, 15, 140, 35)) UpdateNote();
    // The answer to the prompt and the key that closes the help are no commands.
    if (Key('d') || ClickedIn(160, 15, 220, 35)) {
      DeleteNote();
      DrawNoteScreen();
      continue;
    }
    if (Key('h') || ClickedIn(11, 15, 50, 35)) {
      // Help page 5 is the note's help.
      shell::ShowHelp(5);
      ui::WaitForInput();
      event.keyChar = 0;
      event.buttons = 0;
      DrawNoteScreen();
      continue;
    }
    if (ui::LeaveWanted()) break;
  }
  // This clears the key or click that closed the screen, so the caller sees no pending input.
  event.keyChar = 0;
  event.buttons = 0;
}

}  // namespace notes
