#include "platform/process.h"
#include "shell/backup.h"
#include "shell/main_screen.h"
#include "shell/settings.h"
#include "ui/graphics_mode.h"

namespace shell {

void Utilities() {
  ui::StopGraphics();
  // Our own settings utility stands in when the user has no program of that name.
  if (platform::RunProgram("util.exe", kUtilityArgument) == platform::kProgramNotFound) {
    const std::string ownUtility = platform::BesideExecutable("velmaro-util");
    if (!ownUtility.empty()) platform::RunProgram(ownUtility, kUtilityArgument);
  }
  ReadSettings();
  ui::StartGraphics();
  DrawMainScreen();
}

}  // namespace shell
