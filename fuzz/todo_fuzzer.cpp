// The to-do file as a damaged disk may hold it: the list and every item page drawn, then the
// list worked on with random keys and clicks.
#include <cstddef>
#include <cstdint>

#include "components/numbered_list.h"
#include "fuzz_support.h"
#include "modules/todo/todo.h"
#include "store/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto items =
      fuzzsupport::ConsumeRecordFile(input, sizeof(store::PageRecord), components::kListEntries);
  fuzzsupport::StartProgram(fuzzsupport::ActionsFrom(input));
  fuzzsupport::WriteDataFile("HTODO.DAT", items);
  fuzzsupport::RunProgramCode([] {
    fuzzsupport::UseDefaultSettings();
    todo::TodoListScreen();
    for (todo::currentEntry = 0; todo::currentEntry < components::kListEntries;
         ++todo::currentEntry) {
      todo::TodoPageFrame();
      todo::DrawTodoPage();
    }
    todo::currentEntry = 0;
    todo::TodoLoop();
  });
  return 0;
}
