/*
 * Draws a red question box on a black shadow after a short delay, then reports whether the one
 * input that follows is a y key.
 */
#include "components/delete_prompt.h"

#include "platform/display/graphics.h"
#include "platform/runtime/host.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace components {

bool AskToDelete(int textX, std::string_view question) {
  platform::Delay(100);
  ui::FillPanel(78, 106, 552, 142, 0, 0, ui::kSolidFill);
  ui::FillPanel(80, 108, 550, 140, 7, 4, ui::kSolidFill);
  platform::OutTextXY(textX, 120, question);
  ui::WaitForInput();
  // Any other key counts as no.
  return ui::InputEvent.keyChar == 'y' || ui::InputEvent.keyChar == 'Y';
}

}  // namespace components
