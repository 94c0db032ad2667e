#include "util/settings_lines.h"

#include <algorithm>
#include <span>

#include "platform/files/files.h"
#include "shell/settings.h"
#include "util/setting_table.h"

namespace util {

namespace {
// The same bound velmaro reads within.
constexpr size_t kMaxFileBytes = 1 << 20;
constexpr uint8_t kEndOfFileMark = 26;

std::string SettingsPath() { return platform::DataPath(shell::kSettingsFileName); }

// Lines ended by CR LF, a lone CR or a lone LF; the end-of-file mark ends the text.
std::vector<std::string> SplitLines(const std::vector<uint8_t>& bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), kEndOfFileMark);
  std::vector<std::string> lines;
  auto pos = bytes.begin();
  while (pos != end) {
    const auto lineEnd =
        std::find_if(pos, end, [](uint8_t ch) { return ch == '\r' || ch == '\n'; });
    lines.emplace_back(pos, lineEnd);
    pos = lineEnd;
    if (pos != end && *pos++ == '\r' && pos != end && *pos == '\n') ++pos;
  }
  return lines;
}

std::string SettingsFileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}
}  // namespace

bool LoadSettingsLines(SettingsLines& settings, std::string& error) {
  settings.lines = LinesOf(shell::DefaultSettings());
  int readError = 0;
  auto bytes = platform::ReadDataFileBytes(SettingsPath(), kMaxFileBytes, &readError);
  settings.fileExisted = bytes.has_value();
  if (!bytes) {
    if (readError == platform::kFileNotFound) return true;
    error = "cannot read " + platform::LastFileFailure();
    return false;
  }
  std::vector<std::string> lines = SplitLines(*bytes);
  const size_t kept = std::min(lines.size(), settings.lines.size());
  std::copy_n(lines.begin(), kept, settings.lines.begin());
  return true;
}

bool SaveSettingsLines(const SettingsLines& settings, std::string& error) {
  const std::string text = SettingsFileText(settings.lines);
  // Replaced at once: a reader finds the old file or the new one, never a part.
  // The password's hash is for the user's eyes only, whoever could read the file before.
  const auto readers = settings.lines[FindSetting("password")].empty()
                           ? platform::Readers::kAsBefore
                           : platform::Readers::kOwnerOnly;
  const int writeError = platform::WriteDataFile(
      shell::kSettingsFileName,
      std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), readers);
  if (writeError == 0) return true;
  error = "cannot write " + platform::LastFileFailure();
  return false;
}

}  // namespace util
