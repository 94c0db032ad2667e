/*
 * Helpers for the editing tests. StartEditing and StartRecording both begin a headless session and
 * then set fixed page and menu bar colours; StartRecording also swaps in a backend that keeps a
 * copy of the screen each time a key or the end of the script reaches the program. Press and
 * Sample build script lines and test text, and CellPicture and Paste build expected screen
 * pictures for comparison with those frames.
 */
#include "editing_fixture.h"

#include <stdexcept>
#include <utility>

#include "platform/backends/headless_backend.h"
#include "platform/backends/script.h"
#include "platform/display/font_data.h"
#include "platform/runtime/backend.h"
#include "shell/settings.h"
#include "support/glyphs.h"
#include "support/headless_session.h"

namespace editing_test {

namespace {

// The headless backend, with a copy of the screen taken whenever a key or the end of the script is
// handed to the program.
class RecordingBackend final : public platform::Backend {
 public:
  RecordingBackend(std::unique_ptr<platform::Backend> inner, std::shared_ptr<Frames> frames)
      : inner_(std::move(inner)), frames_(std::move(frames)) {}

  bool StartDisplay(std::string& error) override { return inner_->StartDisplay(error); }
  void StopDisplay() override { inner_->StopDisplay(); }
  void Present(const platform::Framebuffer& pixels) override { inner_->Present(pixels); }
  void ShowPointer(bool visible) override { inner_->ShowPointer(visible); }
  uint64_t NowMs() override { return inner_->NowMs(); }
  void Pause(int ms) override { inner_->Pause(ms); }
  void Tone(int hz, int ms) override { inner_->Tone(hz, ms); }
  bool HasMouse() override { return inner_->HasMouse(); }

  // The copy is taken after the event arrives but before the program handles it, so each frame
  // shows the screen the key was pressed on.
  platform::HostEvent NextEvent(int timeoutMs) override {
    platform::HostEvent event = inner_->NextEvent(timeoutMs);
    if (event.kind == platform::HostEvent::kKey || event.kind == platform::HostEvent::kQuit) {
      frames_->push_back(platform::Pixels());
    }
    return event;
  }

 private:
  std::unique_ptr<platform::Backend> inner_;
  std::shared_ptr<Frames> frames_;
};

void SetColours() {
  shell::ConfigSettings.pageColor = kPageColor;
  shell::ConfigSettings.pageTextColor = kPageTextColor;
  shell::ConfigSettings.menuBarColor = kMenuBarColor;
}

}  // namespace

void StartEditing(const std::string& script) {
  testsupport::StartHeadless(script);
  SetColours();
}

std::shared_ptr<const Frames> StartRecording(const std::string& script) {
  // The session starts with an empty script, and its backend is then replaced by a recording one
  // that wraps a headless backend fed the parsed actions; a script that fails to parse throws
  // instead.
  testsupport::StartHeadless("");
  std::vector<platform::ScriptAction> actions;
  std::string error;
  if (!platform::ParseScript(script, actions, error)) throw std::invalid_argument(error);
  // The frames are shared between the backend and the caller, so the returned pointer still sees
  // frames added later.
  auto frames = std::make_shared<Frames>();
  platform::SetBackend(std::make_unique<RecordingBackend>(
      platform::CreateHeadlessBackend(std::move(actions)), frames));
  SetColours();
  return frames;
}

// For example, Press("Down", 3) gives "key Down Down Down\n".
std::string Press(const std::string& key, int times) {
  std::string line = "key";
  for (int i = 0; i < times; ++i) line += " " + key;
  return line + "\n";
}

// The cycle has 62 characters, so Sample(3) is "abc" and Sample(63) ends with "a" again.
std::string Sample(int length) {
  static const std::string kCycle =
      "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string text;
  for (int i = 0; i < length; ++i) text += kCycle[i % kCycle.size()];
  return text;
}

std::string CellPicture(uint8_t ch, int foreground, int background, int width, int height) {
  std::string glyph = test_support::GlyphPicture(platform::kFont8x8[ch], 8, foreground, background);
  std::string picture;
  for (int row = 0; row < height; ++row) {
    std::string line(width, test_support::ColorDigit(background));
    // Each glyph row takes 9 characters of the glyph picture, 8 pixels and a newline; rows past 8
    // and columns past 8 stay in the background colour.
    if (row < 8) line.replace(0, 8, glyph.substr(row * 9, 8));
    picture += line + '\n';
  }
  return picture;
}

void Paste(std::string& picture, const std::string& part, int column, int row) {
  const size_t lineLength = picture.find('\n') + 1;
  size_t start = 0;
  for (int line = row; start < part.size(); ++line) {
    const size_t end = part.find('\n', start);
    // The line length is taken from the first line of picture, and each line of part overwrites
    // that many characters on the next row, starting at column.
    picture.replace(line * lineLength + column, end - start, part, start, end - start);
    start = end + 1;
  }
}

}  // namespace editing_test
