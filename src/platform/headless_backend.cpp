/*
 * Implements a Backend with no display and no sound that replays script actions as host events on
 * a simulated clock. NextEvent drives everything: it first reports termination signals, then
 * drains queued events, then lets a script wait elapse, and only then plays the next action. An
 * action may queue events, start a wait or write a screenshot. Time advances only through Pause,
 * Tone and script waits, so runs are repeatable.
 */
#include "platform/headless_backend.h"

#include <cstdio>
#include <deque>

#include "platform/png_writer.h"
#include "platform/termination.h"

namespace platform {

namespace {
class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}

  bool StartDisplay(std::string&) override { return true; }
  void StopDisplay() override {}
  void Present(const Framebuffer&) override {}
  void ShowPointer(bool) override {}
  uint64_t NowMs() override { return clockMs_; }
  void Pause(int ms) override { clockMs_ += ms > 0 ? ms : 0; }
  void Tone(int, int ms) override { Pause(ms); }
  bool HasMouse() override { return true; }

  HostEvent NextEvent(int timeoutMs) override {
    for (;;) {
      // Each signal counted after construction yields one quit event, so a signal ends the run as
      // closing a window would.
      if (TerminationRequests() > signalsSeen_) {
        ++signalsSeen_;
        return {HostEvent::kQuit};
      }
      if (!queue_.empty()) {
        HostEvent event = queue_.front();
        queue_.pop_front();
        return event;
      }
      if (waitLeftMs_ > 0) {
        // Example: 300 ms left with a 100 ms timeout advances the clock by 100, leaves 200 and
        // reports a timeout. A negative timeout consumes the whole remainder and goes on to the
        // next action.
        if (timeoutMs >= 0 && timeoutMs < waitLeftMs_) {
          clockMs_ += timeoutMs;
          waitLeftMs_ -= timeoutMs;
          return {HostEvent::kTimeout};
        }
        clockMs_ += waitLeftMs_;
        waitLeftMs_ = 0;
        continue;
      }
      if (next_ >= actions_.size()) {
        // The end of the script yields one quit event; after that only timeouts follow, so a
        // caller that keeps polling does not get repeated quits.
        if (endReported_) return {HostEvent::kTimeout};
        endReported_ = true;
        return {HostEvent::kQuit};
      }
      Play(actions_[next_++]);
    }
  }

 private:
  void Play(const ScriptAction& action) {
    auto buttons = [&](unsigned mask) {
      HostEvent event{HostEvent::kMouseButtons};
      // A release carries no position of its own, so it keeps the last pointer position.
      event.x = x_ = action.kind == ScriptAction::kRelease ? x_ : action.x;
      event.y = y_ = action.kind == ScriptAction::kRelease ? y_ : action.y;
      event.buttons = mask;
      queue_.push_back(event);
    };
    switch (action.kind) {
      case ScriptAction::kKeys:
        for (const KeyPress& key : action.keys) {
          HostEvent event{HostEvent::kKey};
          event.key = key;
          queue_.push_back(event);
        }
        break;
      case ScriptAction::kClick:
        buttons(action.buttons);
        buttons(0);
        break;
      case ScriptAction::kHold:
        buttons(action.buttons);
        break;
      case ScriptAction::kRelease:
        buttons(0);
        break;
      case ScriptAction::kWait:
        waitLeftMs_ = action.ms;
        break;
      case ScriptAction::kScreenshot: {
        std::string error;
        if (!WritePalettePng(action.file, Pixels(), error))
          std::fprintf(stderr, "velmaro: script line %d: %s\n", action.line, error.c_str());
        break;
      }
    }
  }

  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  std::deque<HostEvent> queue_;
  uint64_t clockMs_ = 0;
  int waitLeftMs_ = 0;
  int x_ = 0;
  int y_ = 0;
  bool endReported_ = false;
  int signalsSeen_ = TerminationRequests();
};
}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend(std::vector<ScriptAction> actions) {
  return std::make_unique<HeadlessBackend>(std::move(actions));
}

}  // namespace platform
