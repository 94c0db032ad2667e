#pragma once
// The calculator's picture and its display line.
#include <string_view>

namespace calculator {

// The calculator body with its pictured keys, the top bar and the CLEAR button, over whatever
// the screen shows.
void DrawCalculator();
// The digits typed so far, right-aligned in twelve cells.
void DrawEntry(std::string_view entryText);
// A value already formatted and the operator that ended its entry (0 draws none).
void DrawValue(std::string_view valueText, char op);
void DrawError();
// Blanks the lower part of the display, as CLEAR does.
void BlankDisplayLine();

}  // namespace calculator
