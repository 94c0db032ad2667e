#include "platform/backends/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "platform/backends/letterbox.h"
#include "platform/backends/sdl_keymap.h"
#include "platform/backends/sdl_window_icon.h"
#include "platform/display/palette.h"
#include "platform/processes/termination.h"

namespace platform {

namespace {
constexpr int kAudioRate = 44100;
constexpr int16_t kToneAmplitude = 4000;
// An open audio device keeps its thread busy playing silence, so it is closed
// once the beeps are over and opened again for the next one.
constexpr uint64_t kAudioIdleMs = 1000;

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const Options& options)
      : scale_(std::max(1, options.scale)),
        fullscreen_(options.fullscreen),
        start_(std::chrono::steady_clock::now()) {}
  // SDL is never shut down: in SDL 2.26 its wake-up message to a window that is just being
  // destroyed can come back as an X error at shutdown, which ends the process with a crash.
  // Leaving graphics hides the window; the end of the process closes it.
  ~SdlBackend() override { CloseAudio(); }

  bool StartDisplay(std::string& error) override {
    if (window_) {
      SDL_ShowWindow(window_);
      Redraw();
      return true;
    }
    // The software path: the default OpenGL one costs many times the memory for this small picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The click that focuses the window is a click for the program too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    // After SDL's own handlers, which turn the signals into its quit event, are in place.
    InstallTerminationHandlers();

    FitScaleToDisplay();
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("Velmaro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * scale_, 480 * scale_, flags);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_)
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   kScreenWidth, kScreenHeight);
    if (!texture_) {
      error = SDL_GetError();
      if (renderer_) SDL_DestroyRenderer(renderer_);
      if (window_) SDL_DestroyWindow(window_);
      renderer_ = nullptr;
      window_ = nullptr;
      SDL_Quit();
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    SetIcon();
    SDL_StartTextInput();
    return true;
  }

  void StopDisplay() override {
    CloseAudio();
    if (window_) SDL_HideWindow(window_);
  }

  void Present(const Framebuffer& pixels) override {
    if (!texture_ || (firstFrameShown_ && pixels == lastFrame_)) return;
    firstFrameShown_ = true;
    lastFrame_ = pixels;
    Upload();
    Redraw();
  }

  void ShowPointer(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

  HostEvent NextEvent(int timeoutMs) override {
    const uint64_t deadline = SDL_GetTicks64() + std::max(timeoutMs, 0);
    for (;;) {
      if (!pending_.empty()) {
        HostEvent event = pending_.front();
        pending_.pop_front();
        return event;
      }
      uint64_t now = SDL_GetTicks64();
      int64_t wait = timeoutMs < 0 ? -1 : static_cast<int64_t>(deadline > now ? deadline - now : 0);
      if (audio_) {
        uint64_t closeAt = lastToneEndMs_ + kAudioIdleMs;
        if (now >= closeAt) {
          CloseAudio();
        } else if (wait < 0 || static_cast<int64_t>(closeAt - now) < wait) {
          wait = static_cast<int64_t>(closeAt - now);
        }
      }
      SDL_Event event;
      int got =
          wait < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, static_cast<int>(wait));
      if (got) {
        Translate(event);
      } else if (timeoutMs >= 0 ? SDL_GetTicks64() >= deadline : !audio_) {
        return {};
      }
    }
  }

  uint64_t NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
  }

  void Pause(int ms) override {
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
  }

  void Tone(int hz, int ms) override {
    if (ms <= 0) return;
    if (hz > 0 && OpenAudio()) {
      std::vector<int16_t> wave(static_cast<size_t>(kAudioRate) * ms / 1000);
      for (size_t i = 0; i < wave.size(); ++i) {
        bool high = (static_cast<uint64_t>(i) * hz * 2 / kAudioRate) % 2 == 0;
        wave[i] = high ? kToneAmplitude : -kToneAmplitude;
      }
      SDL_QueueAudio(audio_, wave.data(), static_cast<Uint32>(wave.size() * sizeof(int16_t)));
      SDL_PauseAudioDevice(audio_, 0);
    }
    SDL_Delay(static_cast<Uint32>(ms));
    lastToneEndMs_ = SDL_GetTicks64();
  }

  bool HasMouse() override { return true; }

 private:
  void SetIcon() {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(kWindowIconPixels), kWindowIconSize, kWindowIconSize, 32,
        kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }

  void FitScaleToDisplay() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    while (scale_ > 1 && (kScreenWidth * scale_ > usable.w || 480 * scale_ > usable.h)) --scale_;
  }

  void Upload() {
    void* data;
    int pitch;
    if (SDL_LockTexture(texture_, nullptr, &data, &pitch) != 0) return;
    for (int y = 0; y < kScreenHeight; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(data) + y * pitch);
      const uint8_t* source = &lastFrame_[y * kScreenWidth];
      for (int x = 0; x < kScreenWidth; ++x) row[x] = 0xFF000000u | kEgaPalette[source[x] & 15];
    }
    SDL_UnlockTexture(texture_);
  }

  void Redraw() {
    int width, height;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
    ViewRect view = FitFourByThree(width, height);
    SDL_Rect target{view.x, view.y, view.width, view.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, PictureFor(view), nullptr, &target);
    SDL_RenderPresent(renderer_);
  }

  // The screen's texture; for a view narrower than the screen, the screen shrunk by averaging,
  // since SDL's scaling drops whole rows and columns of pixels (and with them thin strokes).
  SDL_Texture* PictureFor(const ViewRect& view) {
    if (view.width >= kScreenWidth || view.width <= 0 || view.height <= 0) return texture_;
    if (!shrunk_ || shrunkSize_ != std::pair(view.width, view.height)) {
      if (shrunk_) SDL_DestroyTexture(shrunk_);
      shrunk_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  view.width, view.height);
      shrunkSize_ = {view.width, view.height};
    }
    if (!shrunk_) return texture_;
    const std::vector<uint32_t> pixels = ShrinkScreen(lastFrame_, view.width, view.height);
    SDL_UpdateTexture(shrunk_, nullptr, pixels.data(), view.width * 4);
    return shrunk_;
  }

  ScreenPoint MousePosition(int windowX, int windowY) {
    int width, height;
    SDL_GetWindowSize(window_, &width, &height);
    return WindowToScreen(FitFourByThree(width, height), windowX, windowY);
  }

  void PushMouse(HostEvent::Kind kind, ScreenPoint point) {
    if (kind == HostEvent::kMouseMove && point == lastMouse_) return;
    lastMouse_ = point;
    HostEvent event;
    event.kind = kind;
    event.x = point.x;
    event.y = point.y;
    event.buttons = buttons_;
    pending_.push_back(event);
  }

  void PushKey(KeyPress key) {
    HostEvent event;
    event.kind = HostEvent::kKey;
    event.key = key;
    pending_.push_back(event);
  }

  static unsigned ButtonBit(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return 1;
    if (button == SDL_BUTTON_RIGHT) return 2;
    return 0;
  }

  void ToggleFullscreen() {
    bool on = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
              SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  void Translate(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: {
        HostEvent quit;
        quit.kind = HostEvent::kQuit;
        pending_.push_back(quit);
        break;
      }
      case SDL_KEYDOWN: {
        SDL_Keycode key = event.key.keysym.sym;
        uint16_t mod = event.key.keysym.mod;
        if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT)) {
          if (!event.key.repeat) ToggleFullscreen();
          textFromKeyDown_ = true;
          break;
        }
        auto press = MapSdlKeyDown(key, mod);
        textFromKeyDown_ = press.has_value();
        if (press) PushKey(*press);
        break;
      }
      case SDL_TEXTINPUT:
        // The key-down of this press already gave its key.
        if (textFromKeyDown_) break;
        for (KeyPress key : MapSdlText(event.text.text)) PushKey(key);
        break;
      case SDL_MOUSEMOTION:
        PushMouse(HostEvent::kMouseMove, MousePosition(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        unsigned bit = ButtonBit(event.button.button);
        if (!bit) break;
        if (event.type == SDL_MOUSEBUTTONDOWN)
          buttons_ |= bit;
        else
          buttons_ &= ~bit;
        PushMouse(HostEvent::kMouseButtons, MousePosition(event.button.x, event.button.y));
        break;
      }
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            Redraw();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button let go outside the window is never reported; it must not keep repeating.
            if (buttons_) {
              buttons_ = 0;
              PushMouse(HostEvent::kMouseButtons, lastMouse_);
            }
            break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        Upload();
        Redraw();
        break;
    }
  }

  // The sound system starts with the first tone rather than with the window: reaching a sound
  // server can take longer than all the rest of the start.
  bool OpenAudio() {
    if (audio_) return true;
    if (!audioAvailable_) audioAvailable_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!*audioAvailable_) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec obtained;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    // No sound device: beeps stay silent for the rest of the run.
    if (!audio_) audioAvailable_ = false;
    return audio_ != 0;
  }

  void CloseAudio() {
    if (audio_) SDL_CloseAudioDevice(audio_);
    audio_ = 0;
  }

  int scale_;
  bool fullscreen_;
  std::chrono::steady_clock::time_point start_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* shrunk_ = nullptr;
  std::pair<int, int> shrunkSize_;
  Framebuffer lastFrame_{};
  std::deque<HostEvent> pending_;
  bool textFromKeyDown_ = false;
  unsigned buttons_ = 0;
  ScreenPoint lastMouse_;
  std::optional<bool> audioAvailable_;  // unknown until the first tone
  // Nothing is drawn before the program's first frame, which comes with its first wait.
  bool firstFrameShown_ = false;
  SDL_AudioDeviceID audio_ = 0;
  uint64_t lastToneEndMs_ = 0;
};
}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(const Options& options) {
  return std::make_unique<SdlBackend>(options);
}

}  // namespace platform
