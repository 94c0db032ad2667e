#pragma once
// The 640 x 350 sixteen-colour drawing surface with BGI semantics.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
using Framebuffer = std::array<uint8_t, kScreenWidth * kScreenHeight>;

enum TextFont { kBitmapFont = 0, kStrokedFont = 2 };

// The framebuffer as colour numbers 0..15, row by row.
Framebuffer& Pixels();
int GetPixel(int x, int y);
void PutPixel(int x, int y, int color);

// Clears the screen and sets colour, fill style and text style to their start values.
void ResetGraphics();

void SetColor(int color);
int GetColor();
// Patterns 0..11 are the standard BGI fills; any other number changes nothing.
void SetFillStyle(int pattern, int color);
// Filled rectangle in the fill style, both corners included, no outline.
void Bar(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Line(int x1, int y1, int x2, int y2);

void SetTextStyle(int font, int size);
// Text with its top-left at (x, y) in the drawing colour; the background shows through.
void OutTextXY(int x, int y, std::string_view text);
int TextWidth(std::string_view text);

// Put-image buffer: width - 1, height - 1 as 16-bit little-endian words, then per row
// four bit planes (intensity, red, green, blue), leftmost pixel in the high bit.
// Draws only the rows the buffer holds in full; never reads past it.
void PutImage(int x, int y, std::span<const uint8_t> image);
std::vector<uint8_t> GetImage(int x1, int y1, int x2, int y2);

// One 8 x 14 console glyph, opaque: foreground on background.
void DrawConsoleGlyph(int x, int y, uint8_t ch, int foreground, int background);

}  // namespace platform
