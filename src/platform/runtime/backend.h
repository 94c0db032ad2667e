#pragma once
// What a host must provide: a display for the framebuffer, raw input events,
// a clock, pauses and tones. The SDL window and the headless runner implement it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/graphics.h"
#include "platform/display/input.h"

namespace platform {

struct HostEvent {
  enum Kind { kTimeout, kKey, kMouseMove, kMouseButtons, kQuit };
  HostEvent() = default;
  HostEvent(Kind k) : kind(k) {}  // NOLINT: a bare kind reads naturally as an event
  Kind kind = kTimeout;
  KeyPress key;
  int x = 0;
  int y = 0;
  unsigned buttons = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Opens the display; false with a reason when it cannot.
  virtual bool StartDisplay(std::string& error) = 0;
  virtual void StopDisplay() = 0;
  // Shows the framebuffer; called whenever the program waits, pauses or beeps.
  virtual void Present(const Framebuffer& pixels) = 0;
  virtual void ShowPointer(bool visible) = 0;
  // The next host event, waiting at most timeoutMs (negative: as long as it takes).
  virtual HostEvent NextEvent(int timeoutMs) = 0;
  // Milliseconds of program time since the start.
  virtual uint64_t NowMs() = 0;
  virtual void Pause(int ms) = 0;
  virtual void Tone(int hz, int ms) = 0;
  virtual bool HasMouse() = 0;
};

Backend& ActiveBackend();
void SetBackend(std::unique_ptr<Backend> backend);

}  // namespace platform
