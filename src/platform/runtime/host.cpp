/*
 * Ends the program by throwing ExitProgram, so the top level can catch it and run the exit hook.
 * Also keeps that hook and sends pauses and tones through the active backend.
 */
#include "platform/runtime/host.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/display/graphics.h"
#include "platform/runtime/backend.h"

namespace platform {

namespace {
std::function<void()> exitHook;
int toneCount = 0;
}  // namespace

void Exit(int code) { throw ExitProgram{code, false, {}}; }

void RuntimeError(int code, std::string detail) {
  throw ExitProgram{code, true, std::move(detail)};
}

void Warn(std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", program_invocation_short_name, static_cast<int>(text.size()),
               text.data());
}

void SetExitHook(std::function<void()> hook) { exitHook = std::move(hook); }

// std::exchange leaves no hook behind, so a hook runs at most once for each SetExitHook.
std::function<void()> TakeExitHook() { return std::exchange(exitHook, nullptr); }

void RunExitHook() {
  if (auto hook = TakeExitHook()) hook();
}

void Delay(int ms) {
  // The latest drawing is shown before the wait; a wait of zero or less returns without
  // presenting.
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
