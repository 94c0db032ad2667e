// The page editor on a page as a damaged file may hold it, driven by random keys and clicks,
// in both text areas its callers give it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "editing/page_editor.h"
#include "fuzz_support.h"
#include "store/record_file.h"

namespace {
struct TextArea {
  uint8_t left, top, width, lastLine, firstLine;
};
constexpr TextArea kAreas[] = {{8, 6, 55, 17, 0}, {10, 9, 50, 18, 4}};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const TextArea area = input.PickValueInArray(kAreas);
  store::PageRecord before{};
  fuzzsupport::ConsumeInto(input, std::span(reinterpret_cast<uint8_t*>(&before), sizeof before));
  fuzzsupport::StartProgram(fuzzsupport::ActionsFrom(input));
  store::CurrentPage = before;
  fuzzsupport::RunProgramCode([&] {
    editing::RedrawPageText(area.left, area.top, area.width, area.lastLine, area.firstLine);
    editing::EditPage(area.left, area.top, area.width, area.lastLine, area.firstLine);
  });
  // The editor owns the body only: the title is the caller's.
  if (std::memcmp(&before.title, &store::CurrentPage.title, sizeof before.title) != 0) std::abort();
  return 0;
}
