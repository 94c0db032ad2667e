/*
 * Writes small executable shell scripts and builds settings file text from a fixed list of default
 * lines, with chosen lines replaced.
 */
#include "support/stand_in_program.h"

#include <fstream>
#include <vector>

namespace testsupport {

void WriteScript(const std::filesystem::path& path, const std::string& body) {
  std::ofstream(path, std::ios::binary) << "#!/bin/sh\n" << body << "\n";
  // Sets the whole mode: owner read, write and execute, group read and execute, others nothing.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::group_exec);
}

std::string SettingsFileWith(std::initializer_list<std::pair<int, std::string>> lines) {
  // Seventeen default lines; at() throws out_of_range for a number outside 1 to 17, and every
  // line, the last included, ends in CR LF.
  std::vector<std::string> file = {"1", "0", "",  " ", "0", "",  "9", "1", "0",
                                   "7", "0", "7", "8", "0", "4", "1", "6"};
  for (const auto& [number, text] : lines) file.at(number - 1) = text;
  std::string text;
  for (const std::string& line : file) text += line + "\r\n";
  return text;
}

}  // namespace testsupport
