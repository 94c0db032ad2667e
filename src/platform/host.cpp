/*
 * Ends the program by throwing ExitProgram and keeps one exit hook. Pauses and tones show the
 * current pixels before the backend blocks.
 */
#include "platform/host.h"

#include <utility>

#include "platform/backend.h"
#include "platform/graphics.h"

namespace platform {

namespace {
std::function<void()> exitHook;
int toneCount = 0;
}  // namespace

void Exit(int code) { throw ExitProgram{code, false}; }

void RuntimeError(int code) { throw ExitProgram{code, true}; }

void SetExitHook(std::function<void()> hook) { exitHook = std::move(hook); }

std::function<void()> TakeExitHook() { return std::exchange(exitHook, nullptr); }

void RunExitHook() {
  // Clearing the hook before calling it means it runs only once, even if this is called again.
  if (auto hook = TakeExitHook()) hook();
}

void Delay(int ms) {
  if (ms <= 0) return;
  ActiveBackend().Present(Pixels());
  ActiveBackend().Pause(ms);
}

void Sound(int hz, int ms) {
  ++toneCount;
  ActiveBackend().Present(Pixels());
  ActiveBackend().Tone(hz, ms);
}

int ToneCount() { return toneCount; }

}  // namespace platform
