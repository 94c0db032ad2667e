#include "platform/backends/headless_backend.h"

#include "platform/backends/scripted_backend.h"
#include "platform/processes/termination.h"

namespace platform {

namespace {
// No display and no sound; its clock moves only when the program or the script waits.
class HeadlessHost final : public Backend {
 public:
  bool StartDisplay(std::string&) override { return true; }
  void StopDisplay() override {}
  void Present(const Framebuffer&) override {}
  void ShowPointer(bool) override {}
  uint64_t NowMs() override { return clockMs_; }
  void Pause(int ms) override { clockMs_ += ms > 0 ? ms : 0; }
  void Tone(int, int ms) override { Pause(ms); }
  bool HasMouse() override { return true; }

  // Nothing but a signal ever arrives, so waiting is letting the time pass.
  HostEvent NextEvent(int timeoutMs) override {
    if (TerminationRequests() > signalsSeen_) {
      ++signalsSeen_;
      return {HostEvent::kQuit};
    }
    Pause(timeoutMs);
    return {HostEvent::kTimeout};
  }

 private:
  uint64_t clockMs_ = 0;
  int signalsSeen_ = TerminationRequests();
};
}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend(std::vector<ScriptAction> actions) {
  return CreateScriptedBackend(std::make_unique<HeadlessHost>(), std::move(actions));
}

}  // namespace platform
