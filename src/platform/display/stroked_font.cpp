#include "platform/display/stroked_font.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

#include "platform/display/font_data.h"
#include "platform/display/graphics.h"

namespace platform {
namespace {

constexpr int kUnitsPerPixelAtSizeOne = 12;
constexpr int kCapitalTop = -12;  // Hershey y of the top of capitals and digits
constexpr int kFirstGlyph = 32;
constexpr int kGlyphCount = 96;

// Characters the font lacks take the space's place, so text keeps its width.
const StrokeGlyph& GlyphFor(char c) {
  const int code = static_cast<uint8_t>(c);
  const bool present = code >= kFirstGlyph && code < kFirstGlyph + kGlyphCount;
  return kStrokeGlyphs[present ? code - kFirstGlyph : 0];
}

// Font units to pixels, rounded to the nearest pixel (halves round up).
int Scale(int units, int size) {
  const long long numerator = 2LL * units * size + kUnitsPerPixelAtSizeOne;
  const long long denominator = 2LL * kUnitsPerPixelAtSizeOne;
  long long quotient = numerator / denominator;
  if (numerator % denominator != 0 && numerator < 0) --quotient;
  return static_cast<int>(quotient);
}

int AdvanceUnits(std::string_view text) {
  int units = 0;
  for (char c : text) {
    const StrokeGlyph& glyph = GlyphFor(c);
    units += glyph.right - glyph.left;
  }
  return units;
}

}  // namespace

void DrawStrokedText(int x, int y, std::string_view text, int size) {
  int penUnits = 0;  // kept in font units so rounding does not drift along the text
  for (char c : text) {
    const StrokeGlyph& glyph = GlyphFor(c);
    bool penDown = false;
    int lastX = 0;
    int lastY = 0;
    const size_t count = std::min<size_t>(glyph.count, std::size(glyph.points));
    for (const StrokePoint& point : std::span(glyph.points, count)) {
      if (point.x == -128 && point.y == -128) {
        penDown = false;
        continue;
      }
      const int px = x + Scale(penUnits + point.x - glyph.left, size);
      const int py = y + Scale(point.y - kCapitalTop, size);
      if (penDown) Line(lastX, lastY, px, py);
      lastX = px;
      lastY = py;
      penDown = true;
    }
    penUnits += glyph.right - glyph.left;
  }
}

int StrokedTextWidth(std::string_view text, int size) { return Scale(AdvanceUnits(text), size); }

}  // namespace platform
