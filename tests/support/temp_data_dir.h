#pragma once
// A fresh, empty directory that is the program's data directory while the object lives.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path PathOf(std::string_view name) const { return path_ / name; }

  void WriteFile(std::string_view name, std::span<const uint8_t> bytes) const;
  void WriteFile(std::string_view name, std::string_view text) const;
  // The whole file; empty when it does not exist.
  std::vector<uint8_t> ReadFile(std::string_view name) const;
  bool Exists(std::string_view name) const { return std::filesystem::exists(PathOf(name)); }
  // Names of the entries, sorted.
  std::vector<std::string> FileNames() const;

 private:
  std::filesystem::path path_;
  std::string previousDataDirectory_;
};

}  // namespace testsupport
