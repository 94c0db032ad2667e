/*
 * Queues keys and tracks the mouse from the active backend's events, each applied by Handle; the
 * blocking calls present the framebuffer once before sleeping in NextEvent. A new press sets
 * clickReady, CheckRepeat renews it while the button stays down, and ReadKey, MousePoll and
 * MouseReset discard it. A quit event sets unwinding, and a second quit exits.
 */
#include "platform/display/input.h"

#include <deque>

#include "platform/display/keymap.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/host.h"

namespace platform {

namespace {
std::deque<KeyPress> keyBuffer;
MouseState mouse;
unsigned held = 0;        // buttons down now
unsigned clickReady = 0;  // a click not yet taken by MousePoll
uint64_t lastClickMs = 0;
int repeats = 0;
bool unwinding = false;
int unwindKeys = 0;

uint64_t Now() { return ActiveBackend().NowMs(); }

// The first repeat comes kRepeatDelayMs after the press and later ones kRepeatMs apart, so a press
// at 1000 ms repeats at 1400, 1500, 1600 and so on.
uint64_t NextRepeatMs() { return lastClickMs + (repeats == 0 ? kRepeatDelayMs : kRepeatMs); }

void CheckRepeat() {
  if (held && !clickReady && Now() >= NextRepeatMs()) {
    clickReady = held;
    lastClickMs = Now();
    ++repeats;
  }
}

void Handle(const HostEvent& event) {
  switch (event.kind) {
    case HostEvent::kTimeout:
      break;
    case HostEvent::kKey:
      keyBuffer.push_back(event.key);
      break;
    case HostEvent::kMouseMove:
      mouse.x = event.x;
      mouse.y = event.y;
      break;
    case HostEvent::kMouseButtons:
      mouse.x = event.x;
      mouse.y = event.y;
      // Only a button not already held makes a click; releases just update held, and the click
      // carries every button down at that moment.
      if (event.buttons & ~held) {
        clickReady = event.buttons;
        lastClickMs = Now();
        repeats = 0;
      }
      held = event.buttons;
      break;
    case HostEvent::kQuit:
      // A second close while the program unwinds ends it at once.
      if (unwinding) Exit(0);
      unwinding = true;
      break;
  }
}
}  // namespace

void ResetInput() {
  keyBuffer.clear();
  mouse = {};
  held = clickReady = 0;
  lastClickMs = 0;
  repeats = 0;
  unwinding = false;
  unwindKeys = 0;
}

bool Unwinding() { return unwinding; }

bool KeyWaiting() {
  while (keyBuffer.empty() && !unwinding && !clickReady) {
    HostEvent event = ActiveBackend().NextEvent(0);
    if (event.kind == HostEvent::kTimeout) break;
    Handle(event);
  }
  return !keyBuffer.empty() || unwinding;
}

KeyPress ReadKey() {
  bool presented = false;
  while (keyBuffer.empty()) {
    if (unwinding) {
      // Each synthetic ESC is counted, and the program exits after kUnwindBound of them; the event
      // poll below lets a second quit end it sooner.
      if (++unwindKeys > kUnwindBound) Exit(0);
      Handle(ActiveBackend().NextEvent(0));
      clickReady = 0;
      return {27, kScanEsc};
    }
    if (!presented) {
      ActiveBackend().Present(Pixels());
      presented = true;
    }
    Handle(ActiveBackend().NextEvent(-1));
  }
  KeyPress key = keyBuffer.front();
  keyBuffer.pop_front();
  // Clicks made while only the keyboard was asked are not kept for later.
  clickReady = 0;
  return key;
}

void WaitForKeyOrClick(bool withMouse) {
  bool presented = false;
  while (keyBuffer.empty() && !unwinding) {
    if (withMouse) {
      CheckRepeat();
      if (clickReady) return;
    }
    if (!presented) {
      ActiveBackend().Present(Pixels());
      presented = true;
    }
    int timeout = -1;
    if (withMouse && held)
      timeout = static_cast<int>(NextRepeatMs() > Now() ? NextRepeatMs() - Now() : 0);
    Handle(ActiveBackend().NextEvent(timeout));
  }
}

bool MouseReset() {
  clickReady = 0;
  return ActiveBackend().HasMouse();
}

void MouseShow() { ActiveBackend().ShowPointer(true); }
void MouseHide() { ActiveBackend().ShowPointer(false); }

MouseState MousePoll() {
  MouseState state = mouse;
  state.buttons = unwinding ? 0 : clickReady;
  clickReady = 0;
  return state;
}

}  // namespace platform
