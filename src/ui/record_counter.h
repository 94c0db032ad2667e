#pragma once
// The counter in the bottom bar of the page books and the phone book.
#include <cstdint>

namespace ui {

// "   RECORD " with recordNumber and "TOTAL RECORDS" with recordCount, in black. The two fields
// are filled in barColor first, the second up to totalFieldRight, each wider where its number
// needs it: no digit of an earlier number stays.
void DrawRecordCounter(int64_t recordNumber, int64_t recordCount, int totalFieldRight,
                       int barColor);

}  // namespace ui
