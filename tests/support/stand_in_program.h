#pragma once
// Small shell scripts that stand in for other programs in tests.
#include <filesystem>
#include <string>

namespace testsupport {

// Writes an executable shell script at path with body as its commands.
void WriteScript(const std::filesystem::path& path, const std::string& body);

// The text of hpim.cfg for the default settings with the numbered lines (1-based) replaced.
std::string SettingsFileWith(std::initializer_list<std::pair<int, std::string>> lines);

}  // namespace testsupport
