/*
 * Sets or removes the start-up password. The entry is read twice without echo, and the two entries
 * must match. An empty entry stores an empty password line. Otherwise the text is converted to
 * velmaro's one-byte keyboard characters, hashed, and stored with StorePasswordLine; any refusal
 * returns Fail's status and leaves the stored line as it was.
 */
#include <cstdint>
#include <iostream>
#include <string>

#include "platform/devices/terminal.h"
#include "platform/display/keymap.h"
#include "platform/text/password_hash.h"
#include "util/commands.h"
#include "util/setting_table.h"
#include "util/user_messages.h"

namespace util {

namespace {
bool AskHidden(const char* prompt, std::string& answer) {
  std::cout << prompt;
  return platform::ReadInputLine(answer, true);
}

size_t CodePoints(std::string_view utf8) {
  size_t count = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "é", bytes C3 A9, counts
  // 1.
  for (char ch : utf8) count += (static_cast<uint8_t>(ch) & 0xC0) != 0x80;
  return count;
}
}  // namespace

int ChangePassword() {
  std::string first;
  std::string second;
  if (!AskHidden("New password (Enter alone removes the password): ", first) ||
      !AskHidden("The same again: ", second)) {
    return Fail("no password given; the password is unchanged");
  }
  if (first != second) return Fail("the two entries differ; the password is unchanged");
  if (first.empty()) return StorePasswordLine("");
  // velmaro compares the characters its keyboard gives, one byte each.
  const std::string typed = platform::Utf8ToCp437(first);
  // A byte count that differs from the character count means some character did not become exactly
  // one byte: "abc" gives 3 and 3 and passes.
  if (typed.size() != CodePoints(first)) {
    return Fail("the password holds a character velmaro's keyboard cannot type");
  }
  const std::string hash = platform::HashPassword(typed);
  const SettingInfo& setting = SettingTable()[FindSetting("password")];
  // The hash must fit the password line's limit of 255 in the table, and an empty hash would read
  // as no password at all.
  if (hash.empty() || hash.size() > setting.maxLength) {
    return Fail("the system cannot make a password hash");
  }
  return StorePasswordLine(hash);
}

}  // namespace util
