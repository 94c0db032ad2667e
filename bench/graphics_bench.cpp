// How long the framebuffer takes for the heaviest things a screen does: fill the
// whole screen, and cover it with 8 x 8 text. One "name<TAB>value<TAB>unit" line each.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "calendar_bench.h"
#include "platform/display/graphics.h"

namespace {

// Microseconds per call, over as many calls as fit in about half a second.
double MicrosecondsPerCall(const std::function<void()>& call) {
  using Clock = std::chrono::steady_clock;
  call();
  long calls = 0;
  const auto start = Clock::now();
  auto elapsed = Clock::duration::zero();
  while (elapsed < std::chrono::milliseconds(500)) {
    for (int i = 0; i < 10; ++i) call();
    calls += 10;
    elapsed = Clock::now() - start;
  }
  return std::chrono::duration<double, std::micro>(elapsed).count() / static_cast<double>(calls);
}

void Report(const char* name, double micros) { std::printf("%s\t%.1f\tus\n", name, micros); }

}  // namespace

int main() {
  using namespace platform;
  ResetGraphics();

  int color = 0;
  constexpr int kSolid = 1;
  constexpr int kCloseDots = 11;
  Report("Bar, full screen, solid", MicrosecondsPerCall([&] {
           SetFillStyle(kSolid, ++color & 15);
           Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
         }));
  Report("Bar, full screen, pattern 11", MicrosecondsPerCall([&] {
           SetFillStyle(kCloseDots, ++color & 15);
           Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
         }));

  // 80 x 43 characters of 8 x 8: every printable byte, each line shifted by one.
  constexpr int kColumns = kScreenWidth / 8;
  constexpr int kRows = kScreenHeight / 8;
  std::string lines[kRows];
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      lines[row] += static_cast<char>(32 + (row + column) % 223);
  SetTextStyle(kBitmapFont, 1);
  Report("OutTextXY, 80 x 43 characters of 8 x 8", MicrosecondsPerCall([&] {
           SetColor(++color & 15);
           for (int row = 0; row < kRows; ++row) OutTextXY(0, row * 8, lines[row]);
         }));
  RunCalendarBench();
  return 0;
}
