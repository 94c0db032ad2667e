#pragma once
// The seventeen lines of the settings file: their names, what they mean and what they may hold.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/settings.h"

namespace util {

enum class SettingKind { kNumber, kText, kPassword };

struct SettingInfo {
  std::string_view name;
  SettingKind kind;
  long minimum;      // numbers
  long maximum;      // numbers
  size_t maxLength;  // texts
  std::string_view meaning;
  std::string (*lineOf)(const shell::Settings&);  // the setting as its line of the file
};

// In the order of the file's lines.
std::span<const SettingInfo> SettingTable();
// The line number (0-based) of the setting named name in any letter case; -1 when none.
int FindSetting(std::string_view name);
// The file line that stores value for the setting, or false with a message for the user.
bool CheckValue(const SettingInfo& setting, std::string_view value, std::string& line,
                std::string& error);
// The setting's value as the user reads it: texts in quotes, the password only as set or not.
std::string ShownValue(const SettingInfo& setting, const shell::Settings& settings);
// All seventeen lines of the file for these settings.
std::vector<std::string> LinesOf(const shell::Settings& settings);

}  // namespace util
