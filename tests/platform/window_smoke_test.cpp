// The built program in a real window: a private X server, keys sent from outside,
// a close from outside, and the picture read back from the server.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/backends/letterbox.h"
#include "platform/backends/sdl_window_icon.h"
#include "platform/display/palette.h"
#include "shell/screen_checks.h"
#include "support/temp_data_dir.h"

// Last: Xlib's macros (None, Status, Bool ...) would otherwise reach the other headers.
#include <X11/Xlib.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path candidate =
        std::filesystem::path(dirs.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// A started program; killed and reaped when the object goes, so no test leaves one behind.
class Child {
 public:
  enum Output { kDiscard, kCapture };
  // Helpers' complaints are noise in the test log; only the program's own errors are kept.
  Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
        Output output = kDiscard, bool quiet = true) {
    // The given variables replace inherited ones: the first of two equal names would win.
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) {
      std::string_view entry = *e;
      std::string_view name = entry.substr(0, entry.find('=') + 1);
      bool replaced = false;
      for (const auto& given : extraEnv) replaced = replaced || given.starts_with(name);
      if (!replaced) env.emplace_back(entry);
    }
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    int fds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output == kCapture && pipe(fds) == 0) {
      posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
      posix_spawn_file_actions_addclose(&actions, fds[0]);
      posix_spawn_file_actions_addclose(&actions, fds[1]);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A test run in the background may have inherited ignored signals; the program must see them.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    if (posix_spawnp(&pid_, argv[0], &actions, &attr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (fds[1] >= 0) close(fds[1]);
    output_ = fds[0];
  }

  ~Child() {
    if (pid_ > 0 && !exitCode_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
  }

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // The exit code (128 + signal when killed by one); nothing when it is still running at the
  // deadline.
  std::optional<int> Wait(std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    while (pid_ > 0 && !exitCode_) {
      int status;
      pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      } else if (Clock::now() >= deadline) {
        return std::nullopt;
      } else {
        std::this_thread::sleep_for(10ms);
      }
    }
    return exitCode_;
  }

  // The captured output up to its first line end (or its end, when untilLineEnd is false);
  // nothing when the deadline comes first.
  std::optional<std::string> Read(std::chrono::milliseconds timeout, bool untilLineEnd) {
    auto deadline = Clock::now() + timeout;
    std::string text;
    while (output_ >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      pollfd p{output_, POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
        return std::nullopt;
      char c;
      if (read(output_, &c, 1) != 1) return untilLineEnd ? std::nullopt : std::optional(text);
      if (c == '\n' && untilLineEnd) return text;
      text += c;
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::optional<int> exitCode_;
};

// Runs a helper program to its end; its output, or nothing when it failed or hung.
std::optional<std::string> RunHelper(const std::vector<std::string>& args,
                                     const std::vector<std::string>& env) {
  Child child(args, env, Child::kCapture);
  auto text = child.Read(15s, false);
  auto code = child.Wait(5s);
  if (!text || code != 0) return std::nullopt;
  return text;
}

// The few Xlib calls the tests make, loaded at run time as SDL itself loads them.
struct Xlib {
  void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  template <typename F>
  F* Get(const char* name) {
    return library ? reinterpret_cast<F*>(dlsym(library, name)) : nullptr;
  }
  decltype(&XOpenDisplay) openDisplay = Get<decltype(XOpenDisplay)>("XOpenDisplay");
  decltype(&XCloseDisplay) closeDisplay = Get<decltype(XCloseDisplay)>("XCloseDisplay");
  decltype(&XInternAtom) internAtom = Get<decltype(XInternAtom)>("XInternAtom");
  decltype(&XSendEvent) sendEvent = Get<decltype(XSendEvent)>("XSendEvent");
  decltype(&XSync) sync = Get<decltype(XSync)>("XSync");
  decltype(&XGetImage) getImage = Get<decltype(XGetImage)>("XGetImage");
  decltype(&XSetErrorHandler) setErrorHandler = Get<decltype(XSetErrorHandler)>("XSetErrorHandler");
  bool Loaded() const {
    return openDisplay && closeDisplay && internAtom && sendEvent && sync && getImage &&
           setErrorHandler;
  }
  ~Xlib() {
    if (library) dlclose(library);
  }
};

class WindowSmokeTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
    ASSERT_TRUE(x_.Loaded()) << "libX11 could not be loaded";
    // The server picks a free display itself and reports it once it accepts clients.
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-noreset", "-nolisten",
                                             "tcp", "-screen", "0", "1280x1024x24"},
                    std::vector<std::string>{}, Child::kCapture);
    ASSERT_TRUE(server_->Started());
    auto number = server_->Read(20s, true);
    ASSERT_TRUE(number && !number->empty()) << "Xvfb did not start";
    display_ = ":" + *number;
    // In a sanitizer build, what the system's D-Bus library never frees is not the program's leak.
    env_ = {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy",
            "LSAN_OPTIONS=suppressions=" VELMARO_SOURCE_DIR
            "/tests/platform/system_library_leaks.supp"};
    connection_ = x_.openDisplay(display_.c_str());
    ASSERT_NE(connection_, nullptr);
    // Xlib's default answer to an error is to end the process, the test runner with it.
    x_.setErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }

  void TearDown() override {
    program_.reset();
    if (connection_) x_.closeDisplay(connection_);
    server_.reset();
  }

  // Starts the program and waits for its window; the window id.
  Window StartProgram(std::vector<std::string> extraArgs = {}) {
    std::vector<std::string> args{VELMARO_BINARY, "--data-dir", data_.Path().string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    program_.emplace(args, env_, Child::kDiscard, false);
    EXPECT_TRUE(program_->Started());
    auto ids = Xdotool({"search", "--sync", "--name", "^Velmaro$"});
    EXPECT_TRUE(ids && !ids->empty()) << "no window appeared";
    return ids && !ids->empty() ? std::stoul(*ids) : 0;
  }

  std::optional<std::string> Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return RunHelper(args, env_);
  }

  // What a window manager's close button does.
  void AskToClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = x_.internAtom(connection_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(x_.internAtom(connection_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    x_.sendEvent(connection_, window, False, NoEventMask, &event);
    x_.sync(connection_, False);
  }

  // Colours of the window's pixels as 0xRRGGBB, row by row.
  std::vector<uint32_t> WindowPixels(Window window, int width, int height) {
    XImage* image = x_.getImage(connection_, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        pixels.push_back(static_cast<uint32_t>(image->f.get_pixel(image, x, y)) & 0xFFFFFF);
    image->f.destroy_image(image);
    return pixels;
  }

  std::optional<int> ProgramExit() { return program_->Wait(10s); }

  // Whether the window, 640 x 480 at (0, 0), shows picture: every sampled point whose
  // neighbours share its colour, so that rounding in the scaling cannot matter.
  bool WindowShows(Window window, const platform::Framebuffer& picture) {
    constexpr int kWidth = 640, kHeight = 480;
    auto pixels = WindowPixels(window, kWidth, kHeight);
    if (pixels.empty()) return false;
    const platform::ViewRect view = platform::FitFourByThree(kWidth, kHeight);
    auto colour = [&picture](int x, int y) { return picture[y * platform::kScreenWidth + x]; };
    int compared = 0;
    for (int y = 8; y < kHeight - 8; y += 8) {
      for (int x = 8; x < kWidth - 8; x += 8) {
        const platform::ScreenPoint point = platform::WindowToScreen(view, x, y);
        bool uniform = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            uniform = uniform && colour(point.x + dx, point.y + dy) == colour(point.x, point.y);
        if (!uniform) continue;
        if (pixels[y * kWidth + x] != platform::kEgaPalette[colour(point.x, point.y)]) return false;
        ++compared;
      }
    }
    return compared > 0;
  }

  Xlib x_;
  testsupport::TempDataDir data_;
  std::optional<Child> server_;
  std::optional<Child> program_;
  std::string display_;
  std::vector<std::string> env_;
  Display* connection_ = nullptr;
};

TEST_F(WindowSmokeTest, EscEndsTheProgram) {
  Window window = StartProgram();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(Xdotool({"windowfocus", "--sync", std::to_string(window)}));
  ASSERT_TRUE(Xdotool({"key", "Escape"}));
  EXPECT_EQ(ProgramExit(), 0);
}

// F5 steps the desktop pattern and stores it; a click on the top bar's "ESC" leaves.
TEST_F(WindowSmokeTest, KeyAndClickDriveTheProgram) {
  // What a start that changes nothing leaves behind, for comparison.
  testsupport::TempDataDir untouched;
  untouched.WriteFile("empty.script", "");
  Child headless(
      {VELMARO_BINARY, "--headless", "--script", untouched.PathOf("empty.script").string(),
       "--data-dir", untouched.Path().string()},
      {}, Child::kDiscard, false);
  ASSERT_EQ(headless.Wait(10s), 0);
  const auto defaultSettings = untouched.ReadFile("hpim.cfg");
  ASSERT_FALSE(defaultSettings.empty());

  Window window = StartProgram({"--scale", "1"});
  ASSERT_NE(window, 0u);
  const std::string id = std::to_string(window);
  // Wide, so the click must allow for the bar left of the picture.
  ASSERT_TRUE(Xdotool({"windowsize", "--sync", id, "1000", "480"}));
  ASSERT_TRUE(Xdotool({"windowfocus", "--sync", id}));
  ASSERT_TRUE(Xdotool({"key", "F5"}));
  // Screen pixel (620, 7): the picture is 640 x 480 from x = 180.
  ASSERT_TRUE(Xdotool({"mousemove", "--window", id, "801", "10", "click", "1"}));
  EXPECT_EQ(ProgramExit(), 0);

  const auto settings = data_.ReadFile("hpim.cfg");
  EXPECT_FALSE(settings.empty());
  EXPECT_NE(settings, defaultSettings) << "F5 did not reach the program";
}

// A script replays a session in the real window as it does headless: the same screens, the same
// files, the window showing the screens (a wait there really waits), and the end of the script
// ending the program.
TEST_F(WindowSmokeTest, AScriptPlaysInTheWindowAsItDoesHeadless) {
  testsupport::TempDataDir work;
  auto script = [&work](const std::string& shot) {
    return "key F5\nkey c\nkey Right\nkey a\ntype dentist\nkey Esc\nwait 5000\nscreenshot " +
           work.PathOf(shot).string() + "\nkey Esc\nclick 620 7\n";
  };
  work.WriteFile("headless.script", script("headless.png"));
  work.WriteFile("window.script", script("window.png"));
  const std::vector<std::string> when{"--date", "1993-03-05", "--time", "10:00"};
  testsupport::TempDataDir headlessData;
  std::vector<std::string> args{VELMARO_BINARY, "--headless",
                                "--script",     work.PathOf("headless.script").string(),
                                "--data-dir",   headlessData.Path().string()};
  args.insert(args.end(), when.begin(), when.end());
  Child headless(args, {}, Child::kDiscard, false);
  ASSERT_EQ(headless.Wait(10s), 0);
  const auto picture = shell_tests::ReadScreenshot(work.PathOf("headless.png").string());
  ASSERT_TRUE(picture.has_value());

  std::vector<std::string> windowArgs{"--scale", "1", "--script",
                                      work.PathOf("window.script").string()};
  windowArgs.insert(windowArgs.end(), when.begin(), when.end());
  Window window = StartProgram(windowArgs);
  ASSERT_NE(window, 0u);
  bool shown = false;
  for (auto deadline = Clock::now() + 10s; Clock::now() < deadline && !shown;) {
    shown = WindowShows(window, *picture);
    if (!shown) std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(shown) << "the window never showed the screen the script led to";
  EXPECT_EQ(ProgramExit(), 0);

  EXPECT_TRUE(work.ReadFile("window.png") == work.ReadFile("headless.png"));
  for (const std::string& name : headlessData.FileNames()) {
    EXPECT_TRUE(data_.ReadFile(name) == headlessData.ReadFile(name)) << name;
  }
  EXPECT_EQ(data_.FileNames(), headlessData.FileNames());
}

TEST_F(WindowSmokeTest, ClosingTheWindowEndsTheProgram) {
  // Also while a script waits far longer than the test does.
  testsupport::TempDataDir work;
  work.WriteFile("waiting.script", "key c\nwait 600000\nkey Esc\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--script", work.PathOf("waiting.script").string()}}) {
    SCOPED_TRACE(args.empty() ? "no script" : "a script");
    Window window = StartProgram(args);
    ASSERT_NE(window, 0u);
    AskToClose(window);
    EXPECT_EQ(ProgramExit(), 0);
  }
}

TEST_F(WindowSmokeTest, TermAndInterruptEndTheProgram) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    ASSERT_NE(StartProgram(), 0u);
    kill(program_->Pid(), signal);
    EXPECT_EQ(ProgramExit(), 0);
  }
}

// The title bar and the task list show the application icon: the window carries it whole.
TEST_F(WindowSmokeTest, TheWindowCarriesTheApplicationIcon) {
  if (!OnPath("xprop")) GTEST_SKIP() << "xprop is needed";
  const Window window = StartProgram();
  ASSERT_NE(window, 0u);
  const auto text = RunHelper({"xprop", "-id", std::to_string(window), "-notype", "-f",
                               "_NET_WM_ICON", "32c", "_NET_WM_ICON"},
                              env_);
  ASSERT_TRUE(text);
  std::vector<uint32_t> shown;
  std::istringstream values(text->substr(text->find('=') + 1));
  for (std::string value; std::getline(values, value, ',');) shown.push_back(std::stoul(value));
  // Width, height, then each pixel as alpha, red, green and blue from the top bit down.
  std::vector<uint32_t> expected{static_cast<uint32_t>(platform::kWindowIconSize),
                                 static_cast<uint32_t>(platform::kWindowIconSize)};
  for (int i = 0; i < platform::kWindowIconSize * platform::kWindowIconSize; ++i) {
    const uint8_t* rgba = platform::kWindowIconPixels + 4 * i;
    expected.push_back(uint32_t{rgba[3]} << 24 | uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 |
                       rgba[2]);
  }
  EXPECT_EQ(shown, expected);
}

TEST_F(WindowSmokeTest, WindowIsFourByThreeAndKeepsItWhenResized) {
  Window window = StartProgram({"--scale", "1"});
  ASSERT_NE(window, 0u);
  const std::string id = std::to_string(window);
  auto geometry = Xdotool({"getwindowgeometry", "--shell", id});
  ASSERT_TRUE(geometry);
  EXPECT_NE(geometry->find("WIDTH=640\n"), std::string::npos) << *geometry;
  EXPECT_NE(geometry->find("HEIGHT=480\n"), std::string::npos) << *geometry;

  // A wide window: the picture stays 640 x 480 in the middle, black bars beside it.
  constexpr int kWidth = 1000, kHeight = 480, kLeft = 180;
  ASSERT_TRUE(Xdotool({"windowmove", "--sync", id, "0", "0"}));
  ASSERT_TRUE(
      Xdotool({"windowsize", "--sync", id, std::to_string(kWidth), std::to_string(kHeight)}));
  bool pictureShown = false, barPixel = false;
  for (auto deadline = Clock::now() + 5s; Clock::now() < deadline && !pictureShown;) {
    std::this_thread::sleep_for(50ms);
    auto pixels = WindowPixels(window, kWidth, kHeight);
    if (pixels.empty()) continue;
    barPixel = false;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (pixels[y * kWidth + x] == 0) continue;
        if (x >= kLeft && x < kWidth - kLeft)
          pictureShown = true;
        else
          barPixel = true;
      }
    }
  }
  EXPECT_TRUE(pictureShown) << "nothing drawn after the resize";
  EXPECT_FALSE(barPixel) << "the picture is not letterboxed";
}

}  // namespace
