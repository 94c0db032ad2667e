#pragma once
// The settings file as lines, so that a change touches its own line and no other.
#include <string>
#include <vector>

namespace util {

struct SettingsLines {
  std::vector<std::string> lines;  // always seventeen
  bool fileExisted = false;
};

// The file's lines as they stand; the defaults stand in for a missing file and for lines a short
// file lacks. false with a message when the file is there but cannot be read.
bool LoadSettingsLines(SettingsLines& settings, std::string& error);
// Writes the seventeen lines with CR LF ends in place of the old file, all at once.
bool SaveSettingsLines(const SettingsLines& settings, std::string& error);

}  // namespace util
