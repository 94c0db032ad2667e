#pragma once
// Text in the Hershey stroked font, drawn as 1-pixel lines in the drawing colour.
#include <string_view>

namespace platform {

// Size 12 draws one Hershey unit per pixel; the top of the capitals lands on y.
void DrawStrokedText(int x, int y, std::string_view text, int size);
int StrokedTextWidth(std::string_view text, int size);

}  // namespace platform
