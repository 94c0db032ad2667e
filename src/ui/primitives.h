#pragma once
// Panels and the buttons every screen is made of.
#include <string_view>

namespace ui {

constexpr int kSolidFill = 1;

void FillPanel(int x1, int y1, int x2, int y2, int penColor, int fillColor, int pattern);
// A raised button whose label is black with its first character red; leaves colour 4.
void PushButton(int x1, int y1, int x2, int y2, int penColor, int faceColor,
                std::string_view label);
// Kind 0 forward/down, 1 back/up; any other kind draws nothing. All leave colour 0.
void ArrowButton(int x, int y, int kind);
void ShadowArrowButton(int x, int y, int kind);
void TriangleButton(int x, int y, int kind);

}  // namespace ui
