/*
 * Copies one record of a page file over another after two prompts in the same box: first the
 * target number typed through editing::LineInput, then a y/n go-ahead. The file is opened only
 * after a confirmed target that TargetAccepted lets through.
 */
#include "components/move_entry_dialog.h"

#include <string>

#include "editing/line_input.h"
#include "platform/display/graphics.h"
#include "store/decimal_text.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "ui/input_event.h"
#include "ui/primitives.h"
#include "ui/text_room.h"

namespace components {

namespace {
using platform::OutTextXY;
using platform::SetColor;

// Targets are 1-based, and recordCount itself is refused: with recordCount 5, values 1 to 4 pass,
// while 0 and 5 do not.
bool TargetAccepted(int64_t target, int32_t recordCount) {
  return target >= 1 && target < recordCount;
}
}  // namespace

void PromptBox() {
  ui::FillPanel(78, 106, 552, 142, 0, 0, ui::kSolidFill);
  ui::FillPanel(80, 108, 550, 140, 7, 4, ui::kSolidFill);
}

std::optional<int32_t> AskMoveTarget(int32_t sourceEntry, int32_t recordCount) {
  PromptBox();
  ui::FillPanel(330, 113, 380, 128, 0, 7, ui::kSolidFill);
  platform::Rectangle(330, 113, 380, 128);
  SetColor(7);
  OutTextXY(96, 118, "MOVE FROM RECORD");
  SetColor(14);
  const std::string source = std::to_string(int64_t{sourceEntry} + 1);
  OutTextXY(230, 118, source);
  SetColor(0);
  OutTextXY(ui::PlaceBehind(230, source, 270), 118, "TO");
  SetColor(7);

  editing::LineInput(43, 117, 40, "");
  // Text that is not a number becomes 0, which TargetAccepted refuses.
  const int64_t target = store::ReadDecimal(editing::EntryText.Text()).value_or(0);

  PromptBox();
  OutTextXY(96, 118, "THIS WILL OVERWRITE RECORD NUMBER ");
  SetColor(14);
  const std::string shownTarget = std::to_string(target);
  OutTextXY(368, 118, shownTarget);
  SetColor(7);
  // The question shows even for a target that will be refused; a y only counts when the target
  // also passes.
  OutTextXY(ui::PlaceBehind(368, shownTarget, 405), 118, "CONTINUE [Y/N] ?");

  ui::WaitForInput();
  const uint8_t answer = ui::InputEvent.keyChar;
  if ((answer != 'y' && answer != 'Y') || !TargetAccepted(target, recordCount)) return {};
  // Back to 0-based: a typed 3 gives record 2.
  return static_cast<int32_t>(target - 1);
}

void MoveEntryDialog(std::string_view fileName, int32_t sourceEntry) {
  // The limit is the shared store::pageCount.
  const std::optional<int32_t> target = AskMoveTarget(sourceEntry, store::pageCount);
  if (!target) return;
  store::PageFile.OpenFile(fileName);
  store::PageFile.ReadRecord(sourceEntry);
  // A source the file does not hold would copy whatever the buffer had before.
  if (store::TakeIoError() == 0) store::PageFile.WriteRecord(*target);
  store::PageFile.CloseFile();
}

}  // namespace components
