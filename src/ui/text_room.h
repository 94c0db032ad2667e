#pragma once
// Room for texts of varying width, numbers above all, in layouts made for short ones: a text is
// drawn whole, and what it would run into makes way for it.
#include <string_view>

namespace ui {

// The right edge of a field that ends at fieldRight, widened as far as text drawn at textX
// needs, so that filling the field clears every cell the text takes.
int FieldRightFor(int fieldRight, int textX, std::string_view text);

// Where a text that follows text (drawn at textX) starts: at nextX, or one cell behind text
// where text would reach nextX.
int PlaceBehind(int textX, std::string_view text, int nextX);

}  // namespace ui
