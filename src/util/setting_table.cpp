/*
 * Holds one fixed table of seventeen settings in the order of the settings file's lines. Each
 * entry gives its kind, its limits and a capture-free lambda that turns shell::Settings into that
 * file line. Because a setting's position is its line number, FindSetting's index doubles as a
 * line index for callers such as SaveSettingsLines. CheckValue sends numbers and texts to their
 * own checks, which return the normalised line to store, and refuses the password. ShownValue and
 * LinesOf both build on the lambdas, one for display and one for the whole file.
 */
#include "util/setting_table.h"

#include <strings.h>

#include <array>
#include <charconv>

namespace util {

namespace {
using shell::Settings;

template <typename T>
std::string Number(T value) {
  return std::to_string(value);
}

// The colour settings take 0 to 15, sixteen values in all.
constexpr long kColors = 15;
// The limit a stored password hash must fit, which ChangePassword checks.
constexpr size_t kPasswordLength = 255;
constexpr size_t kTextLength = 80;

// Entries must stay in file-line order, because LinesOf and the callers of FindSetting take a
// setting's position as its line. Limits that do not match an entry's kind are left as 0.
constexpr std::array<SettingInfo, 17> kSettings = {{
    {"modemPort", SettingKind::kNumber, 1, 2, 0,
     "serial port of the modem: 1 = first (COM1), 2 = second (COM2)",
     [](const Settings& s) { return Number(s.modemPort); }},
    {"dialMode", SettingKind::kNumber, 0, 1, 0, "0 = tone dialling, 1 = pulse dialling",
     [](const Settings& s) { return Number(s.dialMode); }},
    {"password", SettingKind::kPassword, 0, 0, kPasswordLength,
     "start-up password; change it with the password command",
     [](const Settings& s) { return s.password; }},
    {"reservedText", SettingKind::kText, 0, 0, kTextLength, "kept as it is; not used",
     [](const Settings& s) { return s.reservedText; }},
    {"spareNumber", SettingKind::kNumber, 0, 255, 0, "kept as it is; not used",
     [](const Settings& s) { return Number(s.spareNumber); }},
    {"spareText", SettingKind::kText, 0, 0, kTextLength, "kept as it is; not used",
     [](const Settings& s) { return s.spareText; }},
    {"backgroundPattern", SettingKind::kNumber, 0, 16, 0,
     "desktop fill pattern, 0 to 16 (F5 and F6 change it too)",
     [](const Settings& s) { return Number(s.backgroundPattern); }},
    {"backgroundColor", SettingKind::kNumber, 0, kColors, 0, "colour of the desktop, 0 to 15",
     [](const Settings& s) { return Number(s.backgroundColor); }},
    {"backgroundPenColor", SettingKind::kNumber, 0, kColors, 0,
     "colour of drawing on the desktop, 0 to 15",
     [](const Settings& s) { return Number(s.backgroundPenColor); }},
    {"pageColor", SettingKind::kNumber, 0, kColors, 0, "background of text pages, 0 to 15",
     [](const Settings& s) { return Number(s.pageColor); }},
    {"pageTextColor", SettingKind::kNumber, 0, kColors, 0, "colour of text on pages, 0 to 15",
     [](const Settings& s) { return Number(s.pageTextColor); }},
    {"titleBarColor", SettingKind::kNumber, 0, kColors, 0, "top and bottom bars, 0 to 15",
     [](const Settings& s) { return Number(s.titleBarColor); }},
    {"menuBarColor", SettingKind::kNumber, 0, kColors, 0, "menu bar, 0 to 15",
     [](const Settings& s) { return Number(s.menuBarColor); }},
    {"mouseOff", SettingKind::kNumber, 0, 1, 0, "1 = do not use the mouse, 0 = use it",
     [](const Settings& s) { return Number(s.mouseOff); }},
    {"startupPopups", SettingKind::kNumber, 0, 255, 0,
     "start-up pop-ups: 0 or 3 = reminder only, 1 or 2 = appointments only, 4 = both, "
     "any other = neither",
     [](const Settings& s) { return Number(s.startupPopups); }},
    {"phoneBookKind", SettingKind::kNumber, 1, 2, 0, "1 = business phone book, 2 = personal",
     [](const Settings& s) { return Number(s.phoneBookKind); }},
    {"plannerStartHour", SettingKind::kNumber, 1, 12, 0, "first hour of the daily planner, 1 to 12",
     [](const Settings& s) { return Number(s.plannerStartHour); }},
}};

// Only numbers are trimmed; text values keep their blanks.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool CheckNumber(const SettingInfo& setting, std::string_view value, std::string& line,
                 std::string& error) {
  const std::string_view text = Trimmed(value);
  long number = 0;
  // This from_chars reads decimal with an optional minus sign but no plus sign. A value too large
  // for long gives result_out_of_range and is refused below.
  auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), number);
  // For backgroundColor, " 7 " passes, while "16", "7.5", "" and "x" are all refused.
  if (text.empty() || result != std::errc() || end != text.data() + text.size() ||
      number < setting.minimum || number > setting.maximum) {
    error = std::string(setting.name) + " must be a whole number from " +
            std::to_string(setting.minimum) + " to " + std::to_string(setting.maximum) +
            ", not \"" + std::string(value) + "\"";
    return false;
  }
  // The stored line is normalised: " 07" is stored as "7".
  line = std::to_string(number);
  return true;
}

bool CheckText(const SettingInfo& setting, std::string_view value, std::string& line,
               std::string& error) {
  // The limit counts bytes, not characters, so "é" counts as 2.
  if (value.size() > setting.maxLength) {
    error = std::string(setting.name) + " holds at most " + std::to_string(setting.maxLength) +
            " characters, not " + std::to_string(value.size());
    return false;
  }
  // Any of these would end the line, or the whole file, early.
  if (value.find_first_of(std::string_view("\r\n\0\x1a", 4)) != std::string_view::npos) {
    error = std::string(setting.name) + " cannot hold line ends or control codes 0 and 26";
    return false;
  }
  // Texts are stored exactly as given, blanks included.
  line = std::string(value);
  return true;
}
}  // namespace

// A view over the static table, valid for the whole run.
std::span<const SettingInfo> SettingTable() { return kSettings; }

int FindSetting(std::string_view name) {
  const std::string wanted(name);
  for (size_t i = 0; i < kSettings.size(); ++i) {
    // The copies supply the NUL terminators strcasecmp needs, which string_view does not promise:
    // "MODEMPORT" finds index 0.
    if (::strcasecmp(std::string(kSettings[i].name).c_str(), wanted.c_str()) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool CheckValue(const SettingInfo& setting, std::string_view value, std::string& line,
                std::string& error) {
  switch (setting.kind) {
    case SettingKind::kNumber:
      return CheckNumber(setting, value, line, error);
    case SettingKind::kText:
      return CheckText(setting, value, line, error);
    case SettingKind::kPassword:
      // The password case leaves the switch and ends at the refusal below.
      break;
  }
  error = "the password is set with the password command, which stores it hashed";
  return false;
}

std::string ShownValue(const SettingInfo& setting, const shell::Settings& settings) {
  std::string line = setting.lineOf(settings);
  switch (setting.kind) {
    case SettingKind::kNumber:
      return line;
    case SettingKind::kText:
      return "\"" + line + "\"";
    case SettingKind::kPassword:
      break;
  }
  // The stored hash is never printed, only whether a password line is there.
  return line.empty() ? "(none)" : "(set)";
}

std::vector<std::string> LinesOf(const shell::Settings& settings) {
  std::vector<std::string> lines;
  lines.reserve(kSettings.size());
  // One line per table entry, in table order, so the vector always holds seventeen lines.
  for (const SettingInfo& setting : kSettings) lines.push_back(setting.lineOf(settings));
  return lines;
}

}  // namespace util
