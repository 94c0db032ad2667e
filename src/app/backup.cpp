#include "app/backup.h"

#include "app/main_screen.h"
#include "platform/display/console.h"
#include "platform/display/graphics.h"
#include "platform/processes/process.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace app {

void Backup() {
  ui::FillPanel(0, 38, 720, 332, 0, 0, ui::kSolidFill);
  ui::FillPanel(0, 0, 720, 32, 0, 0, ui::kSolidFill);
  platform::SetColor(7);
  platform::OutTextXY(250, 2, "BACKUP DATA FILES");
  platform::ConsoleGotoXY(1, 5);
  platform::ConsoleWriteLine("COPYING DATA FILES TO DRIVE A:");
  platform::ConsoleWriteLine();
  platform::RunCommandLine("copy *.DAT a:\\");
  platform::ConsoleWriteLine();
  platform::ConsoleWriteLine("PRESS ANY KEY TO CONTINUE.");
  // The key stays in the input record: the More menu looks at it next.
  ui::ReadKeyDirect();
  DrawMainScreen();
}

}  // namespace app
