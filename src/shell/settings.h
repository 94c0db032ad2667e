#pragma once
// The user's settings, kept in "hpim.cfg" one value per line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

struct Settings {
  uint8_t modemPort = 0;
  uint8_t dialMode = 0;
  std::string password;      // stored form, up to 255 characters
  std::string reservedText;  // up to 80
  uint8_t spareNumber = 0;
  std::string spareText;  // up to 80
  uint16_t backgroundPattern = 0;
  uint8_t backgroundColor = 0;
  uint8_t backgroundPenColor = 0;
  uint8_t pageColor = 0;
  uint8_t pageTextColor = 0;
  uint8_t titleBarColor = 0;
  uint8_t menuBarColor = 0;
  uint16_t mouseOff = 0;
  uint8_t startupPopups = 0;
  uint8_t phoneBookKind = 0;
  int16_t plannerStartHour = 0;

  bool operator==(const Settings&) const = default;
};

extern Settings ConfigSettings;

inline constexpr const char* kSettingsFileName = "hpim.cfg";
inline constexpr size_t kPasswordLength = 255;

// The argument the program gives the settings utility; velmaro-util answers it with its menu.
inline constexpr std::string_view kUtilityArgument = "menu";

// Lenient: a missing file leaves its error pending and every setting 0 or empty.
void ReadSettings();
// Strict: rewrites the whole file from ConfigSettings.
void WriteSettings();
// Strict: writes ConfigSettings as a new file; a file that is there is never replaced.
void CreateSettingsFile();
Settings DefaultSettings();
// Rewrites the line the password was read from with line, every other byte of the file kept,
// and takes line as the password. False, changing nothing, when the file no longer holds the
// password there or cannot be written.
bool ReplacePasswordLine(const std::string& line);
// Whether "hpim.cfg" can be opened.
bool SettingsFileExists();
// Back to the state of program start.
void ResetSettings();

}  // namespace shell
