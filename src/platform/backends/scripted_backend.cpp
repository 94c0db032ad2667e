/*
 * Wraps a host Backend so that the program's input comes from a parsed script, while display,
 * clock and sound pass straight to the host. NextEvent drives everything. Each call first drains
 * the host, looking for a close. Then it hands out queued events, then lets a pending wait run on
 * the host's clock, and only then plays the next action. An action may queue events, start a wait
 * or write a screenshot, so screenshots and waits happen only while the program is asking for
 * events.
 */
#include "platform/backends/scripted_backend.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <optional>

#include "platform/backends/png_writer.h"

namespace platform {

namespace {
class ScriptedBackend final : public Backend {
 public:
  ScriptedBackend(std::unique_ptr<Backend> host, std::vector<ScriptAction> actions)
      : host_(std::move(host)), actions_(std::move(actions)) {}

  bool StartDisplay(std::string& error) override { return host_->StartDisplay(error); }
  void StopDisplay() override { host_->StopDisplay(); }
  void Present(const Framebuffer& pixels) override { host_->Present(pixels); }
  void ShowPointer(bool visible) override { host_->ShowPointer(visible); }
  uint64_t NowMs() override { return host_->NowMs(); }
  void Pause(int ms) override { host_->Pause(ms); }
  void Tone(int hz, int ms) override { host_->Tone(hz, ms); }
  bool HasMouse() override { return host_->HasMouse(); }

  HostEvent NextEvent(int timeoutMs) override {
    // deadline is used only for a non-negative timeout; a negative timeout means no limit.
    const uint64_t deadline = host_->NowMs() + std::max(timeoutMs, 0);
    for (;;) {
      // Checked on every pass, so a close from the host wins over queued script events.
      if (HostClosed()) return {HostEvent::kQuit};
      if (ended_) return {HostEvent::kTimeout};
      if (!queue_.empty()) {
        HostEvent event = queue_.front();
        queue_.pop_front();
        return event;
      }
      if (waitUntilMs_) {
        const uint64_t now = host_->NowMs();
        if (now < *waitUntilMs_) {
          // The wait runs in slices on the host: up to the caller's deadline, or the whole wait
          // when there is no limit. With timeoutMs 100 and 500 ms of wait left, the host waits 100
          // ms and the next pass returns kTimeout, leaving waitUntilMs_ set for the next call.
          if (timeoutMs >= 0 && now >= deadline) return {HostEvent::kTimeout};
          const uint64_t until = timeoutMs >= 0 ? std::min(deadline, *waitUntilMs_) : *waitUntilMs_;
          // Any host event but a quit is dropped here, as in HostClosed, which keeps the host's
          // own input out.
          if (host_->NextEvent(static_cast<int>(until - now)).kind == HostEvent::kQuit) {
            ended_ = true;
            return {HostEvent::kQuit};
          }
          continue;
        }
        waitUntilMs_.reset();
      }
      // Running out of actions ends the run just as closing the host does.
      if (next_ >= actions_.size()) {
        ended_ = true;
        return {HostEvent::kQuit};
      }
      // next_ advances before Play, so each action plays once, even one that queues nothing, such
      // as a screenshot.
      Play(actions_[next_++]);
    }
  }

 private:
  // Takes what the host has gathered without waiting; only a close counts.
  bool HostClosed() {
    for (;;) {
      const HostEvent event = host_->NextEvent(0);
      if (event.kind == HostEvent::kTimeout) return false;
      if (event.kind == HostEvent::kQuit) {
        ended_ = true;
        return true;
      }
    }
  }

  void Play(const ScriptAction& action) {
    auto buttons = [&](unsigned mask) {
      HostEvent event{HostEvent::kMouseButtons};
      // A release reuses the last scripted position, while click and hold set it, so a later
      // release lands where the hold was.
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
        // A press and a release at the same point, returned by consecutive calls.
        buttons(0);
        break;
      case ScriptAction::kHold:
        buttons(action.buttons);
        break;
      case ScriptAction::kRelease:
        buttons(0);
        break;
      case ScriptAction::kWait:
        // Measured on the host's clock from the moment the action plays.
        waitUntilMs_ = host_->NowMs() + action.ms;
        break;
      case ScriptAction::kScreenshot: {
        std::string error;
        // A failure is reported on stderr with the script line, and the script goes on.
        if (!WritePalettePng(action.file, Pixels(), error))
          std::fprintf(stderr, "velmaro: script line %d: %s\n", action.line, error.c_str());
        break;
      }
    }
  }

  std::unique_ptr<Backend> host_;
  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  std::deque<HostEvent> queue_;
  // The host time at which the current script wait ends; empty when no wait is running.
  std::optional<uint64_t> waitUntilMs_;
  int x_ = 0;
  int y_ = 0;
  // Set once the host has closed or the actions have run out. From then on, NextEvent returns at
  // once.
  bool ended_ = false;
};
}  // namespace

std::unique_ptr<Backend> CreateScriptedBackend(std::unique_ptr<Backend> host,
                                               std::vector<ScriptAction> actions) {
  return std::make_unique<ScriptedBackend>(std::move(host), std::move(actions));
}

}  // namespace platform
