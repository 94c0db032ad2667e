// A page book (the journal or the infobase) as a damaged disk may hold it: every page drawn
// with its counter, then the book worked on with random keys and clicks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "modules/journal/journal.h"
#include "modules/journal/journal_screen.h"
#include "modules/journal/journal_state.h"
#include "store/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string_view book = input.ConsumeBool() ? "HJOURNAL.DAT" : "HINFO.DAT";
  const auto pages = fuzzsupport::ConsumeRecordFile(input, sizeof(store::PageRecord), 4);
  fuzzsupport::StartProgram(fuzzsupport::ActionsFrom(input));
  fuzzsupport::WriteDataFile(book, pages);
  fuzzsupport::RunProgramCode([&] {
    fuzzsupport::UseDefaultSettings();
    journal::SelectBook(book);
    journal::DrawJournalScreen();
    const auto records = static_cast<uint16_t>(pages.size() / sizeof(store::PageRecord));
    for (journal::pageIndex = 0; journal::pageIndex <= records; ++journal::pageIndex) {
      journal::DrawPageFrame();
      journal::ShowPage();
    }
    journal::JournalLoop(book);
  });
  return 0;
}
