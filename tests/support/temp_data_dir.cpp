/*
 * TempDataDir creates a uniquely named directory under the system temporary directory and makes it
 * the program's data directory while it lives. Its destructor restores the previous data directory
 * and deletes the directory with its contents. The file helpers read and write by name inside it.
 */
#include "support/temp_data_dir.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "platform/files/files.h"

namespace testsupport {

namespace fs = std::filesystem;

// The previous data directory is captured in the initializer, before the switch below.
TempDataDir::TempDataDir() : previousDataDirectory_(platform::DataDirectory()) {
  std::random_device random;
  // Up to 100 random names; create_directory returns false when the name exists, so a collision
  // tries another.
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("velmaro-test-" + std::to_string(random()));
    if (fs::create_directory(candidate)) path_ = candidate;
  }
  if (path_.empty()) throw std::runtime_error("cannot create a temporary data directory");
  platform::SetDataDirectory(path_.string());
}

TempDataDir::~TempDataDir() {
  platform::SetDataDirectory(previousDataDirectory_);
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing.
  fs::remove_all(path_, ignored);
}

void TempDataDir::WriteFile(std::string_view name, std::span<const uint8_t> bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void TempDataDir::WriteFile(std::string_view name, std::string_view text) const {
  WriteFile(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::vector<uint8_t> TempDataDir::ReadFile(std::string_view name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  // A missing file gives a failed stream and so an empty range.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> TempDataDir::FileNames() const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator has no fixed order; sorting keeps listings and comparisons stable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testsupport
