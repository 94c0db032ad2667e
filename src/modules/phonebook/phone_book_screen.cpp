/*
 * Paints the phone book's frame: black separator bars, the title, menu and bottom bars in the
 * configured colours, the patterned desktop and the menu buttons. RedrawPhoneBook repaints the
 * frame and the current card, and the loop calls it after each other module returns.
 */
#include "modules/phonebook/phone_book_screen.h"

#include "modules/phonebook/card_screen.h"
#include "platform/display/graphics.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "ui/primitives.h"

namespace phonebook {

namespace {
using platform::Line;
using platform::OutTextXY;
using ui::FillPanel;
using ui::kSolidFill;
using ui::PushButton;
}  // namespace

void DrawPhoneBookScreen() {
  const shell::Settings& settings = shell::ConfigSettings;
  FillPanel(0, 35, 720, 38, 0, 0, kSolidFill);
  FillPanel(0, 11, 720, 14, 0, 0, kSolidFill);
  FillPanel(0, 333, 720, 348, 0, 0, kSolidFill);
  FillPanel(0, 15, 720, 34, 0, settings.menuBarColor, kSolidFill);
  FillPanel(0, 0, 720, 10, 0, settings.titleBarColor, kSolidFill);
  // The desktop uses the configured pen colour and shell::livePattern instead of a solid fill.
  FillPanel(0, 38, 720, 332, settings.backgroundPenColor, settings.backgroundColor,
            shell::livePattern);
  // The bottom bar in titleBarColor is where ShowCardCounter draws the counter.
  FillPanel(0, 337, 720, 350, 0, settings.titleBarColor, kSolidFill);
  platform::SetColor(0);
  Line(35, 0, 35, 10);
  Line(615, 0, 615, 10);
  Line(20, 335, 20, 350);
  Line(615, 335, 615, 350);
  OutTextXY(5, 2, "ESC");
  OutTextXY(250, 2, "     PHONEBOOK");
  // Button rectangles must agree with the click boxes in the loop: Add spans x 80 to 120 in both
  // places.
  PushButton(10, 17, 60, 30, 0, 7, "Help");
  PushButton(80, 17, 120, 30, 0, 7, "Add");
  PushButton(140, 17, 200, 30, 0, 7, "Update");
  PushButton(220, 17, 270, 30, 0, 7, "List");
  PushButton(290, 17, 340, 30, 0, 7, "Print");
  PushButton(360, 17, 420, 30, 0, 7, "Delete");
  PushButton(440, 17, 480, 30, 0, 7, "Move");
  PushButton(494, 17, 510, 30, 0, 7, "R");
  PushButton(520, 17, 536, 30, 0, 7, "C");
  PushButton(546, 17, 562, 30, 0, 7, "J");
  PushButton(572, 17, 588, 30, 0, 7, "T");
  PushButton(600, 17, 616, 30, 0, 7, "I");
  platform::SetColor(0);
}

void RedrawPhoneBook() {
  DrawPhoneBookScreen();
  ShowCard(false);
}

}  // namespace phonebook
