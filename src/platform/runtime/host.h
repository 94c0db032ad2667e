#pragma once
// Program end, the exit hook, sound and pauses.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Thrown to end the program; caught once, at the top, where the exit hook runs.
struct ExitProgram {
  int code;
  bool runtimeError;
  std::string detail;  // for a runtime error: the file and the reason, when known
};

[[noreturn]] void Exit(int code);
// Leaves graphics through the exit hook, reports "Runtime error N" on stderr, exit code N.
// A detail (the file and the system's reason) goes on a line of its own before it.
[[noreturn]] void RuntimeError(int code, std::string detail = {});

// A line for the user on stderr after the program's name: a damaged file repaired, or read as far
// as it could be.
void Warn(std::string_view text);

void SetExitHook(std::function<void()> hook);
std::function<void()> TakeExitHook();
// Runs and removes the hook; called by the top level on every end.
void RunExitHook();

void Delay(int ms);
void Sound(int hz, int ms);
// Tones played so far (headless tests count beeps).
int ToneCount();

}  // namespace platform
