/*
 * Runs an interactive loop over the settings. Each pass shows every setting, reads one trimmed
 * answer and then changes the password, resets after a confirmation, or changes the numbered
 * setting. A numbered change reads the current settings afresh, validates the untrimmed answer
 * with CheckSetting and stores it with StoreSetting, so each change is saved on its own. Refusals
 * go through Fail and the loop carries on; only Q or the end of input ends it with kDone, and a
 * failed ShowSettings ends it with kFailed.
 */
#include <charconv>
#include <iostream>
#include <string>

#include "platform/devices/terminal.h"
#include "util/commands.h"
#include "util/setting_table.h"
#include "util/user_messages.h"

namespace util {

namespace {
std::string_view Trimmed(std::string_view text) {
  // An answer made only of blanks gives an empty view: "  3 " becomes "3" and "   " becomes "".
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool Ask(const std::string& prompt, std::string& answer) {
  std::cout << prompt;
  // A false result means input has ended, and callers treat that as a quit or a no.
  if (!platform::ReadInputLine(answer)) return false;
  answer = std::string(Trimmed(answer));
  return true;
}

// The setting number 1 to 17 the answer names; -1 when it names none.
int SettingNumber(std::string_view answer) {
  int number = 0;
  auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), number);
  const bool whole = error == std::errc() && end == answer.data() + answer.size();
  // The result is a 0-based table index: "3" gives 2, while "0", "18", "3x", "+3" and "" all give
  // -1 because from_chars rejects them or they fall outside the table.
  return whole && number >= 1 && number <= static_cast<int>(SettingTable().size()) ? number - 1
                                                                                   : -1;
}

std::string Range(const SettingInfo& setting) {
  if (setting.kind == SettingKind::kNumber) {
    return std::to_string(setting.minimum) + " to " + std::to_string(setting.maximum);
  }
  return "up to " + std::to_string(setting.maxLength) + " characters";
}

void ChangeSetting(int index) {
  const SettingInfo& setting = SettingTable()[index];
  // The password never goes through CheckSetting, which refuses it, so it has its own command.
  if (setting.kind == SettingKind::kPassword) {
    ChangePassword();
    return;
  }
  shell::Settings settings;
  std::string notice;
  ReadCurrentSettings(settings, notice);
  std::string value;
  // Texts keep their blanks, so the answer is taken as typed.
  std::cout << setting.name << " (" << Range(setting) << "), now " << ShownValue(setting, settings)
            << "; new value, or Enter alone to keep it: ";
  // Enter alone or the end of input leaves the setting as it was, and nothing is written.
  if (!platform::ReadInputLine(value) || value.empty()) return;
  SettingChange change;
  std::string error;
  if (CheckSetting(setting.name, value, change, error)) {
    StoreSetting(change);
  } else {
    // A refused value is only reported, and the menu shows the settings again.
    Fail(error);
  }
}

void ResetAfterAsking() {
  std::string answer;
  if (Ask("Put every setting back to its default and remove the password? (y/n) ", answer) &&
      (answer == "y" || answer == "Y")) {
    ResetSettings();
  }
}
}  // namespace

int RunMenu() {
  for (;;) {
    std::cout << '\n';
    // The list is drawn again on every pass, so it always shows what the last change stored.
    if (ShowSettings() != kDone) return kFailed;
    std::string answer;
    if (!Ask("\nNumber of a setting to change it, P password, R reset, Q quit: ", answer)) {
      std::cout << '\n';
      return kDone;
    }
    if (answer == "q" || answer == "Q") return kDone;
    if (answer == "p" || answer == "P") {
      ChangePassword();
    } else if (answer == "r" || answer == "R") {
      ResetAfterAsking();
    } else if (const int index = SettingNumber(answer); index >= 0) {
      ChangeSetting(index);
    } else if (!answer.empty()) {
      Fail("type a setting's number, P, R or Q");
    }
  }
}

}  // namespace util
