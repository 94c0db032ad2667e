#include "app/backup.h"
#include "app/main_screen.h"
#include "platform/processes/process.h"
#include "shell/settings.h"
#include "ui/graphics_mode.h"

namespace app {

void Utilities() {
  ui::StopGraphics();
  // Our own settings utility stands in when the user has no program of that name.
  if (platform::RunProgram("util.exe", shell::kUtilityArgument) == platform::kProgramNotFound) {
    const std::string ownUtility = platform::BesideExecutable("velmaro-util");
    if (!ownUtility.empty()) platform::RunProgram(ownUtility, shell::kUtilityArgument);
  }
  shell::ReadSettings();
  ui::StartGraphics();
  DrawMainScreen();
}

}  // namespace app
