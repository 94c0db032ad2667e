// The note file as a damaged disk may hold it, drawn at start-up and then worked on with random
// keys and clicks.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "modules/notes/notes.h"
#include "store/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto file = fuzzsupport::ConsumeRecordFile(input, sizeof(store::PageRecord), 2);
  fuzzsupport::StartProgram(fuzzsupport::ActionsFrom(input));
  fuzzsupport::WriteDataFile("Hnote.dat", file);
  fuzzsupport::RunProgramCode([] {
    fuzzsupport::UseDefaultSettings();
    notes::DrawNoteText();
    notes::NoteScreen();
  });
  return 0;
}
