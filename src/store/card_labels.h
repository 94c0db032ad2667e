#pragma once
// The labels of the nine card lines, as the card screen draws them, for each kind of book.
#include <array>
#include <string_view>

namespace store {

inline constexpr int kCardLabelCount = 9;
using CardLabels = std::array<std::string_view, kCardLabelCount>;

inline constexpr CardLabels kBusinessLabels = {" COMPANY   ", " CONTACT   ", " TITLE   ",
                                               " PHONE   ",   " FAX #  ",    " ADDRESS   ",
                                               " CITY   ",    " STATE   ",   " ZIP   "};
inline constexpr CardLabels kPersonalLabels = {" NAME   ", " PHONE  ", " WORK #  ",
                                               " ADDRESS", " CITY  ",  " STATE   ",
                                               " ZIP    ", " COMMENT", " OTHER   "};

}  // namespace store
