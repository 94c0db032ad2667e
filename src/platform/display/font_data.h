#pragma once
#include <cstdint>

namespace platform {

// Generated at build time from the system's font packages.
extern const uint8_t kFont8x8[256][8];
extern const uint8_t kFont8x14[256][14];

// One Hershey glyph: horizontal extent and pen moves; {-128, -128} lifts the pen.
struct StrokePoint {
  int8_t x;
  int8_t y;
};
struct StrokeGlyph {
  int8_t left;
  int8_t right;
  uint8_t count;
  StrokePoint points[64];
};
// Printable ASCII 32..127.
extern const StrokeGlyph kStrokeGlyphs[96];

}  // namespace platform
