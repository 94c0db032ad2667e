#include "platform/backends/window_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

namespace platform {

namespace {
// Stands in for a window that cannot be had: the display refuses to start with the reason, which
// ends the program before anything else is asked of the backend.
class MissingWindow final : public Backend {
 public:
  explicit MissingWindow(std::string reason) : reason_(std::move(reason)) {}

  bool StartDisplay(std::string& error) override {
    error = reason_;
    return false;
  }
  void StopDisplay() override {}
  void Present(const Framebuffer&) override {}
  void ShowPointer(bool) override {}
  HostEvent NextEvent(int) override { return HostEvent::kQuit; }
  uint64_t NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
  }
  void Pause(int) override {}
  void Tone(int, int) override {}
  bool HasMouse() override { return false; }

 private:
  std::string reason_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Beside a build-tree binary, then in a relocated install, then in the configured install.
std::vector<std::string> ModuleCandidates() {
  std::vector<std::string> candidates;
  char exe[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    std::string dir(exe, n);
    dir.erase(dir.rfind('/'));
    candidates.push_back(dir + "/" + kWindowModuleName);
    candidates.push_back(dir + "/../" VELMARO_MODULE_LIBDIR "/velmaro/modules/" +
                         kWindowModuleName);
  }
  candidates.push_back(std::string(VELMARO_INSTALLED_MODULES) + "/" + kWindowModuleName);
  return candidates;
}
}  // namespace

std::unique_ptr<Backend> LoadWindowBackend(const Options& options) {
  std::string tried;
  for (const std::string& path : ModuleCandidates()) {
    if (::access(path.c_str(), F_OK) != 0) {
      tried += "\n  " + path + ": not there";
      continue;
    }
    // Never closed: SDL stays loaded for the rest of the run, as it would linked in.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      tried += "\n  " + std::string(::dlerror());
      continue;
    }
    auto entry = reinterpret_cast<WindowModuleEntry>(::dlsym(module, kWindowModuleEntry));
    if (entry == nullptr) {
      tried += "\n  " + path + ": no " + kWindowModuleEntry;
      continue;
    }
    return std::unique_ptr<Backend>(entry(options));
  }
  return std::make_unique<MissingWindow>(
      "the window module " + std::string(kWindowModuleName) +
      " cannot be loaded (run with --headless to work without a window); tried:" + tried);
}

}  // namespace platform
