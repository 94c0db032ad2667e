#pragma once

namespace components {

inline constexpr const char* kDayNames[7] = {"SUNDAY",   "MONDAY", "TUESDAY", "WENDESDAY",
                                             "THURSDAY", "FRIDAY", "SATURDAY"};
inline constexpr const char* kMonthNames[13] = {"",    "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The selected date as "FRIDAY  MAR 5 1993" pieces around (x, y), in the drawing colour.
void DrawDateLine(int x, int y);

}  // namespace components
