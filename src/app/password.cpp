#include "app/password.h"

#include <cstdio>
#include <string>

#include "platform/display/graphics.h"
#include "platform/display/input.h"
#include "platform/runtime/host.h"
#include "platform/text/password_hash.h"
#include "shell/settings.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace app {

namespace {
using ui::kEnter;
// Longer than any stored password, so a text that reaches it can never match.
constexpr size_t kMaxTyped = 256;

void DrawPrompt() {
  ui::FillPanel(0, 0, 640, 350, 1, 1, ui::kSolidFill);
  ui::FillPanel(155, 148, 505, 175, 0, 0, ui::kSolidFill);
  ui::FillPanel(150, 145, 500, 170, 15, 7, ui::kSolidFill);
  platform::SetColor(0);
  platform::Rectangle(151, 146, 499, 169);
  platform::Rectangle(150, 145, 500, 170);
  platform::OutTextXY(166, 155, " PASSWORD :");
}

// Every key up to Enter, as typed: nothing is shown and nothing edits the text.
std::string CollectTyped() {
  std::string typed;
  ui::InputEvent.keyChar = 0;
  for (;;) {
    ui::WaitForInput();
    // A window closed at the prompt ends the program as a wrong password would.
    if (platform::Unwinding()) platform::Exit(0);
    if (ui::InputEvent.keyChar == kEnter) return typed;
    if (typed.size() < kMaxTyped) typed += static_cast<char>(ui::InputEvent.keyChar);
  }
}

std::string Unshifted(const std::string& stored) {
  std::string plain = stored;
  for (char& ch : plain) ch = static_cast<char>(static_cast<uint8_t>(ch) - kPasswordShift);
  return plain;
}

bool Matches(const std::string& typed, const std::string& stored) {
  if (platform::IsPasswordHash(stored)) return platform::MatchesPasswordHash(typed, stored);
  return typed == Unshifted(stored);
}

// The shifted form gives the password away to anyone who can read the file; once the password
// is known to be right it is kept as the settings utility keeps it. Should that fail, the old
// form still works and the next start tries again.
void StoreHashed(const std::string& typed) {
  const std::string hash = platform::HashPassword(typed);
  if (hash.empty() || hash.size() > shell::kPasswordLength || !shell::ReplacePasswordLine(hash)) {
    std::fprintf(stderr, "velmaro: the password in %s could not be stored hashed\n",
                 shell::kSettingsFileName);
  }
}
}  // namespace

void AskPassword() {
  DrawPrompt();
  shell::ReadSettings();
  const std::string typed = CollectTyped();
  if (!Matches(typed, shell::ConfigSettings.password)) platform::Exit(0);
  if (!platform::IsPasswordHash(shell::ConfigSettings.password)) StoreHashed(typed);
}

}  // namespace app
