#include "shell/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/runtime/host.h"
#include "store/io_error.h"

namespace shell {

Settings ConfigSettings;

namespace {
constexpr uint8_t kEndOfFileMark = 26;
constexpr size_t kTextLength = 80;
// Seventeen short lines; a file beyond this is no settings file, and what lies past it is not read.
constexpr size_t kMaxFileBytes = 1 << 20;
std::string lastWarning;  // the last problem reported, so that it is reported once

bool IsLineEnd(uint8_t ch) { return ch == '\r' || ch == '\n'; }
bool IsBlank(uint8_t ch) { return ch == ' ' || ch == '\t'; }

// Reads the file's values in order. Once an error is pending every value reads as 0 or empty,
// so a bad number spoils the rest of the file, not just its own line.
class SettingsReader {
 public:
  // pending: an error already pending before the file is read.
  SettingsReader(std::vector<uint8_t> bytes, int pending)
      : bytes_(std::move(bytes)), error_(pending) {
    // The end-of-file mark ends a text file wherever it stands.
    bytes_.erase(std::find(bytes_.begin(), bytes_.end(), kEndOfFileMark), bytes_.end());
  }

  // The decimal number of the next token, line ends skipped; its low bits for a narrow setting.
  int32_t Number() {
    if (error_ != 0) return 0;
    while (!AtEnd() && (IsBlank(bytes_[pos_]) || IsLineEnd(bytes_[pos_]))) ++pos_;
    if (AtEnd()) return 0;
    const size_t start = pos_;
    while (!AtEnd() && !IsBlank(bytes_[pos_]) && !IsLineEnd(bytes_[pos_])) ++pos_;
    std::string_view token(reinterpret_cast<const char*>(bytes_.data()) + start, pos_ - start);
    SkipLine();
    const std::string_view written = token;
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size()) {
      error_ = platform::kInvalidNumber;
      badNumber_ = "line " + std::to_string(LineOf(start)) + ": \"" + std::string(written) +
                   "\" is no number";
      return 0;
    }
    return value;
  }

  // The line and the text of the number that could not be read; empty when there was none.
  const std::string& BadNumber() const { return badNumber_; }

  // The rest of the current line, cut at maxLength.
  std::string Text(size_t maxLength) {
    if (error_ != 0) return {};
    std::string text;
    while (!AtEnd() && !IsLineEnd(bytes_[pos_])) {
      if (text.size() < maxLength) text += static_cast<char>(bytes_[pos_]);
      ++pos_;
    }
    SkipLine();
    return text;
  }

  // Where the text Text takes next begins and where its line ends, as offsets in the file.
  size_t Position() const { return pos_; }
  size_t LineEnd() const {
    return std::find_if(bytes_.begin() + pos_, bytes_.end(), IsLineEnd) - bytes_.begin();
  }

  int Error() const { return error_; }

 private:
  bool AtEnd() const { return pos_ >= bytes_.size(); }

  // 1-based; lines end in CR LF, a lone CR or a lone LF.
  int LineOf(size_t pos) const {
    int line = 1;
    for (size_t i = 0; i < pos; ++i) {
      if (bytes_[i] == '\n' || (bytes_[i] == '\r' && (i + 1 >= pos || bytes_[i + 1] != '\n'))) {
        ++line;
      }
    }
    return line;
  }

  // Past the next line end: CR LF, or a lone CR or LF.
  void SkipLine() {
    while (!AtEnd() && !IsLineEnd(bytes_[pos_])) ++pos_;
    if (AtEnd()) return;
    if (bytes_[pos_++] == '\r' && !AtEnd() && bytes_[pos_] == '\n') ++pos_;
  }

  std::vector<uint8_t> bytes_;
  int error_;
  size_t pos_ = 0;
  std::string badNumber_;
};

std::string SettingsPath() { return platform::DataPath(kSettingsFileName); }

// Once for each problem, however often the settings are read again: the daily planner reads them
// whenever it draws.
void WarnOnce(const std::string& problem) {
  if (problem == lastWarning) return;
  lastWarning = problem;
  platform::Warn(problem);
}

std::span<const uint8_t> BytesOf(const std::string& text) {
  return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string SettingsText(const Settings& settings) {
  std::string text;
  auto line = [&text](const std::string& value) { text += value + "\r\n"; };
  auto number = [&line](auto value) { line(std::to_string(value)); };
  number(settings.modemPort);
  number(settings.dialMode);
  line(settings.password);
  line(settings.reservedText);
  number(settings.spareNumber);
  line(settings.spareText);
  number(settings.backgroundPattern);
  number(settings.backgroundColor);
  number(settings.backgroundPenColor);
  number(settings.pageColor);
  number(settings.pageTextColor);
  number(settings.titleBarColor);
  number(settings.menuBarColor);
  number(settings.mouseOff);
  number(settings.startupPopups);
  number(settings.phoneBookKind);
  number(settings.plannerStartHour);
  return text;
}
}  // namespace

void ReadSettings() {
  std::vector<uint8_t> bytes;
  if (store::IoError == 0) {
    int error = 0;
    auto file = platform::ReadDataFileBytes(SettingsPath(), kMaxFileBytes, &error);
    if (file) {
      bytes = std::move(*file);
    } else {
      store::StoreIoError(error);
      // A missing file is the first start's; any other failure the user must hear of.
      if (error != platform::kFileNotFound) {
        WarnOnce(platform::LastFileFailure() + "; every setting reads as 0 or empty");
      }
    }
  }
  SettingsReader reader(std::move(bytes), store::IoError);
  Settings settings;
  settings.modemPort = static_cast<uint8_t>(reader.Number());
  settings.dialMode = static_cast<uint8_t>(reader.Number());
  settings.password = reader.Text(kPasswordLength);
  settings.reservedText = reader.Text(kTextLength);
  settings.spareNumber = static_cast<uint8_t>(reader.Number());
  settings.spareText = reader.Text(kTextLength);
  settings.backgroundPattern = static_cast<uint16_t>(reader.Number());
  settings.backgroundColor = static_cast<uint8_t>(reader.Number());
  settings.backgroundPenColor = static_cast<uint8_t>(reader.Number());
  settings.pageColor = static_cast<uint8_t>(reader.Number());
  settings.pageTextColor = static_cast<uint8_t>(reader.Number());
  settings.titleBarColor = static_cast<uint8_t>(reader.Number());
  settings.menuBarColor = static_cast<uint8_t>(reader.Number());
  settings.mouseOff = static_cast<uint16_t>(reader.Number());
  settings.startupPopups = static_cast<uint8_t>(reader.Number());
  settings.phoneBookKind = static_cast<uint8_t>(reader.Number());
  settings.plannerStartHour = static_cast<int16_t>(reader.Number());
  store::StoreIoError(reader.Error());
  if (!reader.BadNumber().empty()) {
    WarnOnce(SettingsPath() + " " + reader.BadNumber() +
             "; it and every setting after it read as 0 or empty");
  }
  ConfigSettings = settings;
}

bool ReplacePasswordLine(const std::string& line) {
  // A file past the reading bound would lose what lies beyond it.
  auto bytes = platform::ReadDataFileBytes(SettingsPath(), kMaxFileBytes + 1);
  if (!bytes || bytes->size() > kMaxFileBytes) return false;
  // The password is found where ReadSettings finds it, blank lines before a number allowed for.
  SettingsReader reader(*bytes, 0);
  reader.Number();
  reader.Number();
  const size_t start = reader.Position();
  const size_t end = reader.LineEnd();
  if (reader.Text(kPasswordLength) != ConfigSettings.password || reader.Error() != 0) return false;
  bytes->erase(bytes->begin() + start, bytes->begin() + end);
  bytes->insert(bytes->begin() + start, line.begin(), line.end());
  if (platform::WriteDataFile(kSettingsFileName, *bytes, platform::Readers::kOwnerOnly) != 0)
    return false;
  ConfigSettings.password = line;
  return true;
}

void WriteSettings() {
  const std::string text = SettingsText(ConfigSettings);
  // The password's hash is for the user's eyes only, whoever could read the file before.
  const auto readers = ConfigSettings.password.empty() ? platform::Readers::kAsBefore
                                                       : platform::Readers::kOwnerOnly;
  if (store::IoError == 0) {
    const int error = platform::WriteDataFile(kSettingsFileName, BytesOf(text), readers);
    if (error != 0) store::StoreIoError(error, platform::LastFileFailure());
  }
  store::StopOnIoError();
}

void CreateSettingsFile() {
  const std::string text = SettingsText(ConfigSettings);
  if (store::IoError == 0) {
    const int error = platform::CreateDataFile(kSettingsFileName, BytesOf(text));
    if (error != 0) store::StoreIoError(error, platform::LastFileFailure());
  }
  store::StopOnIoError();
}

Settings DefaultSettings() {
  Settings settings;
  settings.modemPort = 1;
  settings.dialMode = 0;
  settings.reservedText = " ";
  settings.spareNumber = 0;
  settings.backgroundPattern = 9;
  settings.backgroundColor = 1;
  settings.backgroundPenColor = 0;
  settings.pageColor = 7;
  settings.pageTextColor = 0;
  settings.titleBarColor = 7;
  settings.menuBarColor = 8;
  settings.mouseOff = 0;
  settings.startupPopups = 4;
  settings.phoneBookKind = 1;
  settings.plannerStartHour = 6;
  return settings;
}

bool SettingsFileExists() {
  // An error the last reading left behind says nothing about whether the file is there.
  store::TakeIoError();
  return platform::ReadDataFileBytes(SettingsPath(), 0).has_value();
}

void ResetSettings() {
  ConfigSettings = {};
  lastWarning.clear();
}

}  // namespace shell
