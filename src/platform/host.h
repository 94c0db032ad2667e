#pragma once
// Program end, the exit hook, sound and pauses.
#include <functional>

namespace platform {

// Thrown to end the program; caught once, at the top, where the exit hook runs.
struct ExitProgram {
  int code;
  bool runtimeError;
};

[[noreturn]] void Exit(int code);
// Leaves graphics through the exit hook, reports "Runtime error N" on stderr, exit code N.
[[noreturn]] void RuntimeError(int code);

void SetExitHook(std::function<void()> hook);
std::function<void()> TakeExitHook();
// Runs and removes the hook; called by the top level on every end.
void RunExitHook();

void Delay(int ms);
void Sound(int hz, int ms);
// Tones played so far (headless tests count beeps).
int ToneCount();

}  // namespace platform
